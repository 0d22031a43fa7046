# The layers of the program and which way they may include: the one table the
# build checks every source file against (cmake/check_layers.cmake), before any
# file is compiled. A file belongs to the deepest folder named here.
#
#   quorvane_layer(FOLDER/ [USES FOLDER/ ...] HEADERS standard|any [ALSO header ...])
#
# USES: the other layers the folder's files may include, each folder by itself,
# not its sub-folders. HEADERS: which headers of the compiler and the system
# (angle-bracket includes) they may use: only the C++ standard library, or any;
# ALSO: single further headers allowed with "standard". tests/ and bench/ are no
# layer: they look into every one.

# Everyone may use common/: the program's own exception, the report log's line
# rules, text encodings.
quorvane_layer(common/ HEADERS standard)

# The interfaces of the two platform layers: plain C++.
quorvane_layer(platform/gui/ USES common/ HEADERS standard)
quorvane_layer(platform/system/ USES common/ HEADERS standard)

# What the Windows code of both layers shares: UTF-16 text, the module path.
quorvane_layer(platform/windows/ USES common/ HEADERS any)

# The component back ends, each behind the component interface.
quorvane_layer(platform/gui/qt/ USES common/ platform/gui/ HEADERS any)
quorvane_layer(platform/gui/win32/ USES common/ platform/gui/ platform/windows/ HEADERS any)
quorvane_layer(platform/gui/headless/ USES common/ platform/gui/ HEADERS standard)

# The system facilities, one implementation per platform behind the system interface.
quorvane_layer(platform/system/linux/ USES common/ platform/system/ HEADERS any)
quorvane_layer(platform/system/windows/ USES common/ platform/system/ platform/windows/ HEADERS any)

# The features: what the program does, over the system's facilities, knowing
# nothing of the window that calls them; the themes colour controls through the
# controls' interface. (tools/ counts search hits with SSE2, which every x86-64
# compiler has.)
quorvane_layer(report/ USES common/ platform/system/ HEADERS standard)
quorvane_layer(tools/ USES common/ platform/system/ HEADERS standard ALSO emmintrin.h)
quorvane_layer(appearance/ USES common/ platform/gui/ HEADERS standard)

# The window and the start-up: binds the features to the controls.
quorvane_layer(app/ USES common/ platform/gui/ platform/system/ report/ tools/ appearance/ HEADERS standard)
