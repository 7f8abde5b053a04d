/*
 * Holds the Korean update messages as UTF-8 literals, decoded anew at each call.
 */
#include "resources/CStringTable.h"

namespace Quire::Viewer {

wxString CStringTable::Load(unsigned id)
{
    switch (id) {
    case IDS_UPDATE_AVAILABLE: return wxString::FromUTF8("업데이트 파일이 존재합니다. 업데이트를 진행하시겠습니까?");
    case IDS_LATEST_VERSION: return wxString::FromUTF8("최신 버젼을 사용하고 있습니다.");
    default: return wxString();
    }
}

} // namespace Quire::Viewer
