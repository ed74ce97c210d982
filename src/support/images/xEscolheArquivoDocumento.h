// The file of a document being described in an image bank: asked in the bank's own file
// dialog, among the kinds that bank takes.
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

namespace db {
class DataSet;
}

// Refuses with "Descreva Primeiro o documento" while the row has no name; empty when
// refused or cancelled.
QString EscolheArquivoDocumento(db::DataSet& imag, QFileDialog& od, const QStringList& filtros);
