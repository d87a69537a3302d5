#pragma once
// The most rows a grid shows, apart from the grid itself so that the plain
// logic that reads rows for a grid reads no more.

// No grid shows more rows than this: a search is narrowed to see others.
constexpr int LimiteLinhasGrade = 500;
