# The Windows resource script and manifest, with the project's version and the absolute paths of
# the files they name filled in, written to <build>/packaging/windows; sets <out_var> to the script.
function(houses_windows_resource_script out_var)
    set(source_dir ${PROJECT_SOURCE_DIR}/packaging)
    set(out_dir ${PROJECT_BINARY_DIR}/packaging/windows)
    set(HOUSES_ICON ${source_dir}/icons/houses.ico)
    set(HOUSES_MANIFEST ${out_dir}/houses.manifest)
    configure_file(${source_dir}/windows/houses.manifest.in ${HOUSES_MANIFEST} @ONLY)
    configure_file(${source_dir}/windows/houses.rc.in ${out_dir}/houses.rc @ONLY)
    set(${out_var} ${out_dir}/houses.rc PARENT_SCOPE)
endfunction()
