# The C library's locale that the programs set before Qt starts; Windows
# takes none from the environment.
if(UNIX)
    kalkulon_test(sprachumgebung)
endif()
