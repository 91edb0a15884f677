// The reader of measured data files (xylib) as a library of its own, loaded by
// patterns/measured_file when the first measured pattern or format name is asked for: a
// program that reads none, such as a lambro-batch run, loads neither xylib nor the shared
// C++ library it needs, and lambro-batch can have the C++ library linked in although xylib
// ships as a shared library only. Only C types cross between the program and the reader: each
// keeps its own memory and its own exceptions.
#pragma once

#include <cstddef>

extern "C" {

// The reader's file name, beside the program that loads it.
#define LAMBRO_XYLIB_READER "lambro-xylib.so"

// Receives the first block of a file read: count points of 2 theta, counts and, when the file
// carries them, uncertainties (sigma null otherwise). The arrays belong to the reader and live
// until the call returns.
typedef void (*LambroXyPoints)(void* context, std::size_t count, const double* two_theta,
                               const double* counts, const double* sigma);

// 1 when xylib knows a format of that name, else 0.
typedef int (*LambroXyFormatKnown)(const char* format);

// Reads the file at path in the named format ("" guesses it) and hands its first block to
// points; returns 1. On failure returns 0 with the reason in message (at most size bytes,
// ended by a zero), points not called.
typedef int (*LambroXyRead)(const char* path, const char* format, LambroXyPoints points,
                            void* context, char* message, std::size_t size);

int lambro_xy_format_known(const char* format);
int lambro_xy_read(const char* path, const char* format, LambroXyPoints points, void* context,
                   char* message, std::size_t size);
}
