# Writes SITE/sw.js from TEMPLATE, its cache named after a digest of the site's files, so that a
# new build of any of them installs a new cache in place of the old:
#   cmake -DSITE=... -DTEMPLATE=... -P serviceworker.cmake
set(files index.html manifest.webmanifest houses.js houses.wasm houses-128.png houses-256.png)
set(digests "")
foreach(file ${files})
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests ${digest})
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING ${digest} 0 16 HOUSES_CACHE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
