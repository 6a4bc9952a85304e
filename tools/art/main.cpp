// Writes every picture of the game as an SVG file below the given sprite folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "drawings.h"

int main(int argc, char** argv) {
  // The program's name counts as one argument, so argc is 2 for a single folder. Asking for help
  // returns 0, a wrong count 2.
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: quobbeton-art SPRITE_FOLDER\n");
    return argc == 2 ? 0 : 2;
  }
  const std::filesystem::path root = argv[1];
  art::Sheet sheet;
  art::AddIcons(sheet);
  art::AddUi(sheet);
  art::AddBoard(sheet);
  art::AddScreens(sheet);
  std::set<std::string> seen;
  for (const art::Picture& picture : sheet) {
    // The insert fails for a path already seen. Stopping here keeps a later picture from replacing
    // an earlier one; files already written stay.
    if (!seen.insert(picture.path).second) {
      std::fprintf(stderr, "two pictures named %s\n", picture.path.c_str());
      return 1;
    }
    const std::filesystem::path file = root / picture.path;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line ends unchanged on Windows too.
    std::ofstream out(file, std::ios::binary);
    out << picture.svg;
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
  }
  std::printf("%zu pictures written\n", sheet.size());
  return 0;
}
