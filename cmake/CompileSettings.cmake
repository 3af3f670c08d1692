# Compile settings every target of the tree shares.
add_library(kuriando_settings INTERFACE)
target_compile_features(kuriando_settings INTERFACE cxx_std_20)
target_compile_options(kuriando_settings INTERFACE -Wall -Wextra -Wshadow)
target_compile_definitions(kuriando_settings INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY QT_NO_CONTEXTLESS_CONNECT
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_DISABLE_DEPRECATED_BEFORE=0x060400
  KURIANDO_VERSION="${PROJECT_VERSION}"
  KURIANDO_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  KURIANDO_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  KURIANDO_VERSION_PATCH=${PROJECT_VERSION_PATCH})
target_include_directories(kuriando_settings INTERFACE ${PROJECT_SOURCE_DIR})
