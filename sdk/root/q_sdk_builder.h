#pragma once
// QSdkBuilder: lets a subclass of the SDK root hand in its own managers before start-up; each
// one left empty is made by the root.

#include <memory>

namespace Quarto {

class QTrackingMgrEx;
class QAttributionMgr;
class QAdMgrEx;

struct QSdkBuilder {
  std::unique_ptr<QTrackingMgrEx> eventMgr;
  std::unique_ptr<QAttributionMgr> attrMgr;
  std::unique_ptr<QAdMgrEx> adMgr;
};

}  // namespace Quarto
