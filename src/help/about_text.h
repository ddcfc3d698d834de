#pragma once

#include <array>
#include <string_view>

namespace talvex {

// The banner shown at start-up by "help about".
inline constexpr std::array<std::string_view, 12> kAboutText = {
    "",
    "",
    "  TALVEX: geometric morphometrics of landmarks and outlines",
    "  ---------------------------------------------------------------",
    "  Developed by: the Talvex developers",
    "                Procrustes superimposition, elliptic Fourier analysis,",
    "                permutation tests of shape differences and estimation",
    "                of missing landmarks, for researchers of biological form.",
    "                Type 'help' for help and 'list commands' for commands.",
    "                -----------------------",
    "                (revision 1.0, December 2026)",
    "",
};

}  // namespace talvex
