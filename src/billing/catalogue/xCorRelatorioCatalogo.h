// The company's report colour (EMPRESAS.CORRELATORIO, a colour number as text) that the
// catalogue's reports give their footers and header labels; black when it holds none.
#pragma once

#include <QColor>

QColor CorRelatorioCatalogo();
