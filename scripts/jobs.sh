# Sourced by the build scripts: how many jobs at once this machine's cores and available
# memory hold. A compile or a link takes up to 1.5 GB, a test process well under 512 MB.
# JOBS=N asks for fewer.
avail_mb=$(( $(awk '/^MemAvailable:/ {print $2}' /proc/meminfo) / 1024 ))
cores=$(nproc)
fit_jobs() {  # fit_jobs MB_PER_JOB
  local n=$(( avail_mb / $1 ))
  if (( n > cores )); then n=$cores; fi
  if [ -n "${JOBS:-}" ] && (( JOBS < n )); then n=$JOBS; fi
  if (( n < 1 )); then n=1; fi
  echo "$n"
}
build_jobs=$(fit_jobs 1536)
test_jobs=$(fit_jobs 512)
