// What the label and wristband print forms share: captions in a typeface of the layout,
// the values of the shared datasets as the labels show them, the responsible
// professional's council line and the output (printed at once or previewed).
#pragma once

#include <QDate>
#include <QRectF>
#include <QString>

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Band;
class Label;
class PageSetup;
class Report;
}  // namespace report

namespace etiqueta {

// The margins in the order the layouts give them: top, bottom, left, right (mm).
void margens(report::PageSetup& pagina, qreal topo, qreal base, qreal esquerda, qreal direita);

// A caption at `area` (mm) in `familia` of `pontos` points, bold when asked.
report::Label* rotulo(report::Band& banda, const QRectF& area, const QString& texto, const QString& familia,
                      qreal pontos, bool negrito = false, const char* nome = nullptr);

// A column of the current row as text ("" when closed, empty or missing); dates as
// "dd/MM/yyyy", times as "hh:mm".
QString texto(db::DataSet* ds, const char* coluna);
QString data(db::DataSet* ds, const char* coluna);
QString hora(db::DataSet* ds, const char* coluna);
QDate dataDe(db::DataSet* ds, const char* coluna);

// Whole years from `nascimento` to `referencia`; 0 without a birth date.
int anos(const QDate& nascimento, const QDate& referencia = QDate::currentDate());

// Positions the shared patient on the attendance's (CPS1.CODIGOPAC).
void posicionaPaciente(TDados& dados);

// The professional of `codigo` read with the key bound: "CREMEB/UF-NOME", empty when
// there is none; `nome` and `conselho` ("CREMEB/UF") when the caller wants them apart.
struct Profissional {
    bool achado = false;
    QString nome, cremeb, uf;
};
Profissional profissional(TDados& dados, int codigo);

// The description of the attendance type `tipo` ("" when unknown).
QString descricaoTipo(TDados& dados, const QString& tipo);

// The installation's parameter `nome` ("" when absent), and whether it is "S".
QString parametro(const char* nome);
bool sim(const char* nome);

// Printed on the default printer when `direto`, else previewed.
void saida(report::Report& relatorio, bool direto);

}  // namespace etiqueta
