# tillsetup_add_translations(TARGET LANGUAGES lang... TS_DIR dir)
# Builds the program's translations (TS_DIR/tillsetup_<lang>.ts) with lrelease and embeds them,
# with Qt's own translations of the same languages (qtbase_<lang>.qm, Debian's
# qt6-translations-l10n), as resources of TARGET under :/translations. The host's lrelease and
# Qt translations serve the Windows cross build too: .qm files are the same on every system.
function(tillsetup_add_translations target)
    cmake_parse_arguments(ARG "" "TS_DIR" "LANGUAGES" ${ARGN})
    find_program(TILLSETUP_LRELEASE NAMES lrelease lrelease-qt6
                 HINTS /usr/lib/qt6/bin ${QT_HOST_PATH}/lib/qt6/bin)
    if(NOT TILLSETUP_LRELEASE)
        message(FATAL_ERROR "lrelease was not found: install Debian's qt6-l10n-tools "
                            "(scripts/packages.d/base.txt) or set TILLSETUP_LRELEASE")
    endif()
    set(TILLSETUP_QT_TRANSLATIONS "/usr/share/qt6/translations" CACHE PATH
        "Folder of Qt's own translations (qtbase_<lang>.qm)")

    set(out ${CMAKE_CURRENT_BINARY_DIR}/translations)
    set(files "")
    foreach(lang ${ARG_LANGUAGES})
        set(ts ${ARG_TS_DIR}/tillsetup_${lang}.ts)
        set(qm ${out}/tillsetup_${lang}.qm)
        add_custom_command(OUTPUT ${qm}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
                           COMMAND ${TILLSETUP_LRELEASE} -silent -nounfinished ${ts} -qm ${qm}
                           DEPENDS ${ts} VERBATIM)
        list(APPEND files ${qm})
        set(qt_qm ${TILLSETUP_QT_TRANSLATIONS}/qtbase_${lang}.qm)
        if(NOT EXISTS ${qt_qm})
            message(FATAL_ERROR "${qt_qm} is missing: install Debian's qt6-translations-l10n "
                                "(scripts/packages.d/base.txt) or set TILLSETUP_QT_TRANSLATIONS")
        endif()
        configure_file(${qt_qm} ${out}/qtbase_${lang}.qm COPYONLY)
        list(APPEND files ${out}/qtbase_${lang}.qm)
    endforeach()
    qt_add_resources(${target} tillsetup_translations PREFIX /translations BASE ${out}
                     FILES ${files})
endfunction()
