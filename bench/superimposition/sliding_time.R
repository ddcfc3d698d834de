# Times gpagen with sliding curves inside R on a Talvex data file (reading not counted):
#   Rscript sliding_time.R DATA.txt procd|bending
# gpagen with its defaults otherwise (as a researcher calls it). Prints one line: wall and CPU
# seconds and gpagen's iteration count.
suppressMessages(library(geomorph))
args <- commandArgs(trailingOnly = TRUE)
here <- dirname(sub("--file=", "", grep("--file=", commandArgs(FALSE), value = TRUE)))
source_lines <- readLines(file.path(here, "sliding_compare.R"))
eval(parse(text = source_lines[grep("^read_talvex", source_lines):(grep("^unit <- ", source_lines) + 3)]))
input <- configurations(read_talvex(args[1]))
p <- nrow(input$shapes[[1]]); d <- input$d; n <- length(input$shapes)
A <- array(unlist(input$shapes), c(p, d, n))
t0 <- proc.time()
fit <- gpagen(A, curves = input$sliders, ProcD = args[2] == "procd", print.progress = FALSE)
t1 <- proc.time() - t0
cat(t1[["elapsed"]], t1[["user.self"]] + t1[["sys.self"]], fit$iter, "\n")
