# Times prcomp on the landmark coordinates of a native data file and prints, on one line: wall
# and CPU seconds, then how many components carry variance on each side and the largest
# relative difference between R's variances and those of Talvex's table.
args <- commandArgs(trailingOnly = TRUE)
lines <- readLines(args[1])
starts <- grep("^OBJ", lines)
pts <- grep("^ *P ", lines, value = TRUE)
coords <- t(sapply(strsplit(trimws(sub("^ *P +\"[^\"]*\"", "", pts)), " +"), as.numeric))
per <- length(pts) / length(starts)
x <- matrix(t(coords), nrow = length(starts), byrow = TRUE)
stopifnot(ncol(x) == per * ncol(coords))
t0 <- proc.time()
p <- prcomp(x)
t1 <- proc.time() - t0
ours <- as.numeric(sub("^ *[0-9]+ +([^ ]+) .*", "\\1",
                       grep("^ +[0-9]+ +[-0-9.]+e[-+][0-9]+ ", readLines(args[2]), value = TRUE)))
theirs <- p$sdev^2
theirs <- theirs[theirs > 1e-10 * theirs[1]]
k <- min(length(ours), length(theirs))
cat(t1[["elapsed"]], t1[["user.self"]] + t1[["sys.self"]],
    sprintf("talvex %d components, R %d carry variance; largest relative difference %.2e\n",
            length(ours), length(theirs), max(abs(ours[1:k] - theirs[1:k]) / theirs[1:k])))
