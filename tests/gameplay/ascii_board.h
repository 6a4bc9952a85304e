#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/level/level.h"

// A small board drawn in text, top row first: '+' corners, '-' and '|' walls, and in each cell '.',
// 'S' (start), 'T' (target) or 'I' (ice). A drawing of r rows and c columns takes 2r + 1 lines of 2c + 1
// characters; it fills the bottom-left corner of a 9 by 7 board, whose cells are as high as wide.
inline Level AsciiBoard(const std::vector<std::string>& art) {
  Level level;
  const int rows = static_cast<int>(art.size() / 2);
  level.row = std::max(rows, 9);
  level.column = std::max(static_cast<int>(art[0].size() / 2), 7);
  auto rowOf = [&](size_t line) { return static_cast<float>(rows) - static_cast<float>(line) / 2.0f; };
  for (size_t line = 0; line < art.size(); ++line)
    for (size_t ch = 0; ch < art[line].size(); ++ch) {
      const char at = art[line][ch];
      const float x = static_cast<float>(ch) / 2.0f;
      if (line % 2 == 0 && ch % 2 == 1 && at == '-') {
        float y = rowOf(line);
        level.wall.emplace_back(glm::vec2(x - 0.5f, y), glm::vec2(x + 0.5f, y));
      } else if (line % 2 == 1 && ch % 2 == 0 && at == '|') {
        float y = rowOf(line) - 0.5f;
        level.wall.emplace_back(glm::vec2(x, y), glm::vec2(x, y + 1.0f));
      } else if (line % 2 == 1 && ch % 2 == 1) {
        glm::vec2 cell(x - 0.5f, rowOf(line) - 0.5f);
        if (at == 'S') level.startPos = cell;
        if (at == 'T') level.targetPos = cell;
        if (at == 'I') level.ices.push_back(cell + glm::vec2(0.5f));
      }
    }
  return level;
}
