// The digits of a code typed in a masked edit ("99.99.99.999-9" gives ten digits).
#pragma once

#include <QString>

class QLineEdit;

QString DigitosDoCodigo(const QLineEdit* edit);
