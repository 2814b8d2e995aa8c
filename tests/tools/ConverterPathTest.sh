#!/usr/bin/env bash
# The README sends demo makers to the converter by path, and run.sh is the
# one build they are given: every converter path the README names must be
# one that run.sh builds, so that it exists after ./run.sh alone.
#
#     ConverterPathTest.sh <source folder> <build folder> <built converter>
#
# The last two give where the converter lands inside a build folder.
set -u
source_dir=$1
build_dir=$2
built=$3

case $built in
    "$build_dir"/*) inside=${built#"$build_dir"/} ;;
    *) echo "the converter $built is not inside the build folder $build_dir"; exit 1 ;;
esac

readme=$source_dir/README.md
run_script=$source_dir/run.sh
failed=0

# The build folder run.sh configures, and whether its build names the
# converter among its targets.
run_build=$(grep -oE -- '-B +[^ ]+' "$run_script" | head -n 1 | sed -E 's/^-B +//')
if [ -z "$run_build" ]; then
    echo "run.sh configures no build folder (-B)"
    exit 1
fi
if ! grep -E -- "cmake --build +$run_build( |$).*--target( +[A-Za-z0-9_]+)* +lwoconvert( |$)" "$run_script" >/dev/null; then
    echo "run.sh does not build the converter in $run_build"
    failed=1
fi

# Every path of a built converter the README names.
paths=$(grep -oE '(^|[^A-Za-z0-9_.-])build/[A-Za-z0-9_./-]*lwoconvert\b' "$readme" |
        sed -E 's/^[^b]*//' | sort -u)
if [ -z "$paths" ]; then
    echo "the README names no path of the built converter"
    failed=1
fi
for path in $paths; do
    if [ "$path" != "$run_build/$inside" ]; then
        echo "the README names $path, but run.sh builds the converter as $run_build/$inside"
        failed=1
    fi
done

# The command the README gives for building the converter alone.
for folder in $(grep -oE 'cmake --build +[^ `]+ +--target +lwoconvert' "$readme" | awk '{print $3}'); do
    if [ "$folder" != "$run_build" ]; then
        echo "the README builds the converter in $folder, but run.sh builds in $run_build"
        failed=1
    fi
done

exit $failed
