#include "inpatient/prescription/xGanchosNotaMed.h"

GanchosNotaMed& Ganchos_NotaMed()
{
    static GanchosNotaMed ganchos;
    return ganchos;
}
