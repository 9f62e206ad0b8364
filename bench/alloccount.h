// Counts the allocations made through operator new, so a benchmark can show
// how many allocations a hot loop makes. Include it in exactly one source
// file of a benchmark program.
#pragma once

#include <cstdlib>
#include <new>

static size_t g_allocations = 0;

void* operator new(size_t n)
{
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
