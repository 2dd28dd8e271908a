#pragma once
// The edit field's enumerations, shared by the field and its engines. Each is stored in
// one byte; the members are in ordinal order from 0.

#include <QChar>
#include <QObject>
#include <QSet>

namespace K_Edit {
Q_NAMESPACE

enum TTypeEdit : quint8 { teCurrency, teFloat, teInteger, teString, teMask, teComboBox };
Q_ENUM_NS(TTypeEdit)

enum TCurrencyPos : quint8 { ncCurr_Right, ncCurr_Left, ncCurrRight, ncCurrLeft };
Q_ENUM_NS(TCurrencyPos)

enum TNumberArea : quint8 { naUnspecified, naOnlyPositive, naOnlyNegative, naPositive, naNegative };
Q_ENUM_NS(TNumberArea)

enum TCursorEndField : quint8 {
    cfNormal,
    cfPosition,
    cfBegin,
    cfEnd,
    cfZeroElsePosition,
    cfZeroElseBegin,
    cfZeroElseEnd
};
Q_ENUM_NS(TCursorEndField)

enum TCaseMode : quint8 { cmNormal, cmProperCase, cmLowerCase, cmUpperCase };
Q_ENUM_NS(TCaseMode)

enum TExitString : quint8 { esNormal, esLeft, esRight, esLeftRight };
Q_ENUM_NS(TExitString)

enum TMaskOn : quint8 { moNone, moRevision, moRevisionSys, moSystem };
Q_ENUM_NS(TMaskOn)

// The edit field's own set type (the list and combo boxes have another of this name).
enum TKeyLikeTabFlag : quint8 { keyEnter = 0x01, keyDownUp = 0x02 };
Q_DECLARE_FLAGS(TKeyLikeTab, TKeyLikeTabFlag)
Q_FLAG_NS(TKeyLikeTab)

// A set of characters (the field's allowed, filter and mask characters).
using CharSet = QSet<QChar>;

inline bool isNumberType(TTypeEdit type)
{
    return type == teCurrency || type == teFloat || type == teInteger;
}

} // namespace K_Edit

Q_DECLARE_OPERATORS_FOR_FLAGS(K_Edit::TKeyLikeTab)
