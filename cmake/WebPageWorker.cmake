# Writes the page's service worker (cmake -DPAGE=folder -DTEMPLATE=file -P WebPageWorker.cmake):
# the files it keeps are the files of the page folder (not its subfolders: the font is inside the
# data file), its cache version a hash of their bytes.
file(GLOB files LIST_DIRECTORIES false RELATIVE ${PAGE} ${PAGE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(sums "")
set(list "'./'")
foreach(f ${files})
  file(SHA256 ${PAGE}/${f} sum)
  string(APPEND sums "${f} ${sum}\n")
  string(APPEND list ", './${f}'")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
set(PAGE_FILES ${list})
configure_file(${TEMPLATE} ${PAGE}/service-worker.js @ONLY)
