#pragma once
// A picture of a scene as a player would see it, so a person can look at a screen: the tree in
// the engine's visit order, each node at its world transform with its displayed opacity and
// colour. Colour layers fill their box, sprites, nine-slices and progress timers show their
// texture's pixels (embedded once per texture, read from its file or from the package it came
// from), labels their measured lines in the DejaVu face the measure used, clipping nodes and
// clipping layouts clip, draw nodes draw their shapes; Spine nodes and particle systems are
// marked. A picture whose bytes cannot be read (or made in memory, as render textures are) is a
// hatched box with its name. Every text is escaped, so the file is
// always well-formed XML.
// As SVG, in design units; as PNG, the same drawing rasterised by librsvg.
#include <string>
#include <vector>

namespace engine { class Node; }

namespace host {

enum class SnapshotFormat { Svg, Png, Unknown };
// By the file's extension (".svg" or ".png", any case).
SnapshotFormat snapshotFormat(const std::string& path);

std::string snapshotSvg(const engine::Node* scene, float width, float height);
// The SVG rasterised to `pixelWidth` x `pixelHeight`; empty when librsvg refuses it.
std::vector<unsigned char> svgToPng(const std::string& svg, int pixelWidth, int pixelHeight);

// Writes the scene by the file's extension; a PNG is `pixelWidth` wide (the design width when 0)
// and as tall as the design's proportions give; folders are made as needed. False for another
// extension or a failed write.
bool writeSnapshot(const engine::Node* scene, float width, float height, const std::string& path,
                   int pixelWidth = 0);

}  // namespace host
