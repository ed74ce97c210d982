// The principal procedure of an attendance against the items its account charges. The
// reception types a code with its dots and dash ("10.10.101-2") or without them
// ("10101012"); an item may carry either form: both are the same code.
#pragma once

#include <QString>

namespace db {
class DataSet;
}

// The code's digits and letters, its mask's dots, dashes and blanks left out.
QString CodigoAmbSemMascara(const QString& codigo);
bool MesmoCodigoAmb(const QString& a, const QString& b);

// An account of exactly one item must charge the attendance's principal code: true when
// that one item charges another code (the prints refuse such an account).
bool ItemUnicoDiferenteDoPrincipal(db::DataSet& itens, db::DataSet& atendimento);
