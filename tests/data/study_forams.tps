LM=4
nan nan
nan nan
nan nan
nan nan
ID=f1 placeholder
LM=4
0 0
2 0
2 1
0 1
ID=f2
LM=4
10 10
13 10
13 12
10 12
ID=f3
LM=4
nan nan
nan nan
nan nan
nan nan
ID=f4 placeholder
LM=4
0 0
1 0
1.1 0.6
0 0.5
ID=f5
