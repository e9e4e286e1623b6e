#pragma once
// The node tree as one line of JSON, for scripts and outside checks. Each
// node: {"class","tag","z","x","y","anchor":[x,y],"scale":[x,y],"rotation",
// "opacity","visible","image" (file name or null),"box":[x,y,w,h] in scene
// coordinates,"children":[...] in draw order}. The keys are read by other
// programs: add new ones, never rename or drop.
#include <string>

namespace engine {

class Node;

// "null" for no node.
std::string dumpNodeTree(const Node* root);

}  // namespace engine
