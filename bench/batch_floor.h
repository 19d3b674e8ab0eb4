// The floor of the batch: plain programs doing the batch's work on the rows it is measured on,
// writing the same bytes as hobcalc-cli --batch for every row it calculates, and the rows
// themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace bench {

// Writes the header and `rows` rows of the benchmark's mix, with the machining time's columns
// when timed (the rule is in batch_floor.cpp). Returns false on a write fault.
bool WriteBatchRows(std::FILE* out, uint64_t rows, bool timed);
// The same rows of the timed mix with the whole operation's columns after them.
bool WriteOperationRows(std::FILE* out, uint64_t rows);

// One core: the input mapped with mmap, one pass that splits each row's fields, the whole
// numbers read inline, the decimals with std::from_chars, the plain formula, Los and L to 15
// digits and T_o to 0.01 by integer scaling, all into one buffer written with one write(). With
// the operation's columns, the operation's figures in the order calc/operation.h gives, each
// written with std::to_chars. Returns the bytes written.
size_t FloorOneCore(int in, int out);

// N threads: the mapped input cut into 1 MiB chunks at row ends, taken by N - 1 worker threads
// (at least one) from an atomic counter and converted as FloorOneCore converts; the main thread
// writes the finished chunks in order.
size_t FloorPipelined(int in, int out, unsigned threads);

// Empty when every row hobcalc-cli calculated (its error and error_kind fields empty) and the
// header line are in floor byte for byte, line for line; else what differs.
std::string FloorMismatch(std::string_view cli, std::string_view floor);

}  // namespace bench
