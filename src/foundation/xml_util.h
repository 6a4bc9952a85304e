#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

// Reading and writing XML for the framework. The readers open a table shipped with the game or a file on
// disk; a name that ends in neither ".xml" nor ".bytes" gets ".bytes". They give nothing when the text
// cannot be had or is not XML, after a log line that names the path, so a caller goes on without it.
class XMLUtil {
 public:
  using Document = std::unique_ptr<pugi::xml_document>;

  // The streaming asset `path` ("i18nAppStrings"), read at once.
  static Document GetXmlCfgByReader(std::string path);
  // The file at `path` on disk; a missing file is a warning.
  static Document getXMLFromFile(std::string path);
  // As getXMLFromFile; any error on the way is logged as an error.
  static Document GetEssentialXmlCfg(std::string path);
  // The file at `path` on disk for reading node by node; a missing file is an error.
  static Document GetXMLFromFile(std::string path);
  // A document over `text`, comments and white space left out; nothing when it is not XML.
  static Document GetXmlFromText(const std::string& text);

  // Attribute `name` of `node` read as a whole number, a real number or a text; `fallback` when it is
  // missing or does not read as one.
  static int tryGetInt32(const pugi::xml_node& node, const char* name, int fallback = 0);
  static float tryGetFloat(const pugi::xml_node& node, const char* name, float fallback = 0.0f);
  static std::string tryGetString(const pugi::xml_node& node, const char* name,
                                  const std::string& fallback = "");

  // Sets attribute `attribute` of `element` to `value`; with `ignoreNullAndEmpty` an empty value removes
  // the attribute instead.
  static void SetXmlAttribute(pugi::xml_node element, const char* attribute, const std::string& value,
                              bool ignoreNullAndEmpty);
  // Sets attribute `name` of `node` when it exists, or appends it. `doc` is the node's document.
  static void WriteXmlAttributes(pugi::xml_document& doc, pugi::xml_node node, const char* name,
                                 const std::string& value);

  // `path` with ".bytes" appended unless it ends in ".xml" or ".bytes".
  static std::string WithSuffix(const std::string& path);
};
