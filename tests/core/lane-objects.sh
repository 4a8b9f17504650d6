#!/usr/bin/env bash
# The objects built a second time for AVX2 must define only functions in their own avx2 namespaces: a
# shared inline function or template instance compiled with AVX2 could be the copy the linker keeps, and
# then run on a processor without AVX2. Arguments: the objects.
set -euo pipefail
status=0
for object in "$@"; do
    leaks="$(nm -C --defined-only --extern-only "$object" | grep -v '::avx2::' || true)"
    if [ -n "$leaks" ]; then
        echo "$object defines symbols outside an avx2 namespace:"
        echo "$leaks"
        status=1
    fi
done
exit $status
