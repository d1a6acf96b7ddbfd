// The 20 x 20 pictures of the tool bar, the menu items and the speed buttons, drawn in
// code. A tool button and the menu item that runs the same command share one picture.
#pragma once

#include <QIcon>
#include <QString>

namespace zor::ui {

// Keys: "new", "open", "save", "general", "material", "printer", "moveview", "fit",
// "zoomin", "zoomout", "redraw", "display", "typical", "steel", "mesh", "deletesection",
// "deletesteel", "deletemesh", "autocad", "exportdxf", "importdxf", "analysis", "loads",
// "tables", "select", "addbar", "addline", "assign", "deletebars", "movebars", "alignx",
// "aligny", "aligndir", "about", "help", "close".
QIcon toolPicture(const QString& key);

}  // namespace zor::ui
