# The WebView2 SDK (NuGet package Microsoft.Web.WebView2), for the Windows
# window: one pinned version, its checksum checked, fetched at configure
# time into the build folder and never kept in the repository. The
# machine's NuGet client restores it when there is one; otherwise the
# package is downloaded from the address KESTRAVON_WEBVIEW2_ADRESSE.
# Sets KESTRAVON_WEBVIEW2_SDK to the folder holding build/native/include,
# build/native/x64/WebView2Loader.dll and LICENSE.txt.

set(KESTRAVON_WEBVIEW2_VERSION 1.0.4314.35)
set(KESTRAVON_WEBVIEW2_SHA256 90778deb1b77e36292828b4b5833c9255c27533f40e0ddd55891ae718944edc4)
# For machines without dotnet: the package's address on NuGet's public
# flat container, <flat container>/microsoft.web.webview2/<version>/microsoft.web.webview2.<version>.nupkg.
set(KESTRAVON_WEBVIEW2_ADRESSE "" CACHE STRING "Where to download the WebView2 SDK's package when there is no dotnet client")

function(kestravon_sdk_webview2)
  set(version ${KESTRAVON_WEBVIEW2_VERSION})
  set(base ${CMAKE_BINARY_DIR}/webview2)
  set(sdk ${base}/sdk-${version})
  set(KESTRAVON_WEBVIEW2_SDK ${sdk} PARENT_SCOPE)
  if(EXISTS ${sdk}/verifie)
    return()
  endif()

  set(paquet ${base}/microsoft.web.webview2.${version}.nupkg)
  file(REMOVE_RECURSE ${sdk} ${paquet})
  find_program(KESTRAVON_DOTNET dotnet)
  if(KESTRAVON_DOTNET)
    # A project that only references the package: its restore puts the
    # package, as published, in a folder of the build's own.
    execute_process(COMMAND ${KESTRAVON_DOTNET} --version OUTPUT_VARIABLE sdk_dotnet OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX MATCH "^[0-9]+" majeure "${sdk_dotnet}")
    set(projet ${base}/restauration)
    file(MAKE_DIRECTORY ${projet})
    file(WRITE ${projet}/sdk.csproj "<Project Sdk=\"Microsoft.NET.Sdk\">
  <PropertyGroup><TargetFramework>net${majeure}.0</TargetFramework></PropertyGroup>
  <ItemGroup><PackageReference Include=\"Microsoft.Web.WebView2\" Version=\"[${version}]\" /></ItemGroup>
</Project>
")
    # Said even when the configure step's output is hidden (scripts/construire.sh): it takes a while.
    message(NOTICE "WebView2 SDK ${version}: restored from NuGet by dotnet, once per build folder (about a minute)")
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 DOTNET_CLI_HOME=${base}
              ${KESTRAVON_DOTNET} restore ${projet}/sdk.csproj --packages ${base}/paquets
      RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
    set(restaure ${base}/paquets/microsoft.web.webview2/${version}/microsoft.web.webview2.${version}.nupkg)
    if(code EQUAL 0 AND EXISTS ${restaure})
      file(COPY_FILE ${restaure} ${paquet})
    else()
      message(WARNING "dotnet restore did not give the WebView2 SDK (${code}):\n${sortie}\nDownloading it instead.")
    endif()
  endif()
  if(NOT EXISTS ${paquet})
    if(NOT KESTRAVON_WEBVIEW2_ADRESSE)
      message(FATAL_ERROR "WebView2 SDK ${version}: no dotnet client gave it; set KESTRAVON_WEBVIEW2_ADRESSE "
                          "to the package's address on NuGet's flat container")
    endif()
    message(NOTICE "WebView2 SDK ${version}: downloaded from ${KESTRAVON_WEBVIEW2_ADRESSE}, once per build folder")
    file(DOWNLOAD ${KESTRAVON_WEBVIEW2_ADRESSE} ${paquet} TLS_VERIFY ON STATUS etat)
    list(GET etat 0 code)
    if(NOT code EQUAL 0)
      file(REMOVE ${paquet})
      message(FATAL_ERROR "WebView2 SDK ${version} not obtained: ${etat}")
    endif()
  endif()

  file(SHA256 ${paquet} somme)
  if(NOT somme STREQUAL KESTRAVON_WEBVIEW2_SHA256)
    file(REMOVE ${paquet})
    message(FATAL_ERROR "WebView2 SDK ${version}: SHA-256 ${somme}, expected ${KESTRAVON_WEBVIEW2_SHA256}")
  endif()
  file(ARCHIVE_EXTRACT INPUT ${paquet} DESTINATION ${sdk}
       PATTERNS build/native/include/WebView2.h build/native/x64/WebView2Loader.dll LICENSE.txt)
  foreach(fichier build/native/include/WebView2.h build/native/x64/WebView2Loader.dll LICENSE.txt)
    if(NOT EXISTS ${sdk}/${fichier})
      message(FATAL_ERROR "WebView2 SDK ${version}: ${fichier} missing from the package")
    endif()
  endforeach()
  file(TOUCH ${sdk}/verifie)
endfunction()

kestravon_sdk_webview2()
