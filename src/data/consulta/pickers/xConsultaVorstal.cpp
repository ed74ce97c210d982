/*
 * Lists items from BRASINDICE1 in name order and hands the current row's values to the caller
 * after the modal dialog closes. Both showing and activation reset the list to names from "A" on;
 * Pesquisa then narrows it from the search box. The value getters read the live row of Query1, so
 * they follow the cursor and must be read before the list is filtered again.
 */
#include "data/consulta/pickers/xConsultaVorstal.h"

#include <QPushButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Modal.h"

TConsultaVorstal* ConsultaVorstal = nullptr;

// The parent counts only on the call that creates the instance; later calls return the existing
// one unchanged.
TConsultaVorstal* CriaConsultaVorstal(QWidget* parent)
{
    if (!ConsultaVorstal)
        ConsultaVorstal = new TConsultaVorstal(parent);
    return ConsultaVorstal;
}

void DestroiConsultaVorstal()
{
    delete ConsultaVorstal;
}

// While Dados does not exist the list is built on a null database and transaction. MODELO is
// selected for the rich edit below the grid, not for a grid column.
TConsultaVorstal::TConsultaVorstal(QWidget* parent)
    : TConsultaPorNome(parent, Dados ? Dados->conexoes().Fatura : nullptr, Dados ? Dados->conexoes().TransFatura : nullptr,
                       QStringLiteral("MED_DESC, VIA_ADMINISTRACAO, APRESENTACAO, QTDE, MODELO FROM BRASINDICE1"),
                       QStringLiteral("MED_DESC"), 18)
{
    setObjectName(QStringLiteral("ConsultaVorstal"));
    setWindowTitle(QStringLiteral("Selecione um item terapeutico"));
    resize(640, 520);
    BitBtn2->setText(QStringLiteral("&Cancela"));
    w_BuscaParcial = new QCheckBox(QStringLiteral("Busca Parcial"), PanelTopo);
    w_BuscaParcial->setObjectName(QStringLiteral("w_BuscaParcial"));
    w_BuscaParcial->setStyleSheet(QStringLiteral("color: white;"));
    linhaTopo->addWidget(w_BuscaParcial);

    Query1->addField(QStringLiteral("MED_DESC"), db::FieldType::String, 40).displayLabel = QStringLiteral("Descrição");
    Query1->addField(QStringLiteral("QTDE"), db::FieldType::Integer).displayLabel = QStringLiteral("Qtde.");
    DBGrid1->addColumn(QStringLiteral("MED_DESC"), QStringLiteral("Descrição"), 260);
    DBGrid1->addColumn(QStringLiteral("QTDE"), QStringLiteral("Qtde."), 60);
    DBGrid1->addColumn(QStringLiteral("APRESENTACAO"), QStringLiteral("Apresentação"), 120);
    DBGrid1->addColumn(QStringLiteral("VIA_ADMINISTRACAO"), QStringLiteral("Via"), 100);
    DBGrid1->setCellStyle([](int linha, int, ui::CellStyle& estilo) {
        // Rows count from 0, so rows 0, 2 and 4 get the grey background and rows 1 and 3 keep the
        // grid's own colours.
        if ((linha + 1) % 2 == 1) {
            estilo.background = QColor::fromRgb(0xDF, 0xE0, 0xE6);   // 15130847 in the form's BGR notation
            estilo.foreground = Qt::black;
        }
    });

    DBRichEdit1 = new ui::DBRichEdit(DataSource, QStringLiteral("MODELO"), this);
    DBRichEdit1->setObjectName(QStringLiteral("DBRichEdit1"));
    DBRichEdit1->setReadOnly(true);
    DBRichEdit1->setMaximumHeight(140);
    corpo->addWidget(DBRichEdit1);
    TeclaInicial.clear();
}

TConsultaVorstal::~TConsultaVorstal()
{
    // Clears the global pointer only if it refers to this instance, so destroying another one
    // leaves the shared picker registered. Deletion by a Qt parent also passes here, and the next
    // CriaConsultaVorstal then builds a new one.
    if (ConsultaVorstal == this)
        ConsultaVorstal = nullptr;
}

qint16 TConsultaVorstal::ShowBras()
{
    DBGrid1->setRowSelect(true);
    // Drops an order left by a column click before the list is opened; filtraNome alone would keep
    // it.
    ordemPorNome();
    filtraNome(QStringLiteral("A"), false);
    setWindowTitle(QStringLiteral("Selecione um item terapeutico"));
    DBRichEdit1->show();
    return qint16(ui::Modal::exec(*this));
}

// A closed or empty list gives an empty text, so the getters built on it can be called before the
// first showing.
QString TConsultaVorstal::texto(const char* campo) const
{
    if (!Query1->active() || Query1->isEmpty())
        return {};
    return Query1->field(QLatin1String(campo)).asString();
}

QString TConsultaVorstal::Medicamento() const
{
    const QString descricao = texto("MED_DESC");
    // "DIPIRONA #500MG" gives "DIPIRONA"; a description that begins with "#" gives an empty text.
    const qsizetype cerquilha = descricao.indexOf(QLatin1Char('#'));
    return (cerquilha >= 0 ? descricao.left(cerquilha) : descricao).trimmed();
}

int TConsultaVorstal::Quantidade() const
{
    if (!Query1->active() || Query1->isEmpty())
        return 0;
    return Query1->field(QStringLiteral("QTDE")).asInteger();
}

// An invalid QVariant stands for no row as well as for a null MODELO; an empty but non-null text
// comes back as a valid one.
QVariant TConsultaVorstal::Modelo() const
{
    if (!Query1->active() || Query1->isEmpty())
        return {};
    const db::Field& modelo = Query1->field(QStringLiteral("MODELO"));
    return modelo.isNull() ? QVariant() : QVariant(modelo.asString());
}

void TConsultaVorstal::FormActivate()
{
    Incluir = false;
    UltimaAcaoCadastro.clear();
    textoInicial(TeclaInicial);
    ordemPorNome();
    // The list starts from "A" even when a first key was put into the box; the box's text takes
    // effect when Pesquisa runs.
    filtraNome(QStringLiteral("A"), false);
}

void TConsultaVorstal::aoFechar()
{
    TeclaInicial.clear();
}

// While the box holds a "%" search, writing the row's name into it would overwrite the pattern, so
// the arrows then only move the row.
bool TConsultaVorstal::soMoveNasSetas() const
{
    return SemBrancosFinais(w_Busca->text()).startsWith(QLatin1Char('%'));
}

void TConsultaVorstal::Pesquisa()
{
    const QString texto = w_Busca->text();
    const bool contem = w_BuscaParcial->isChecked() || SemBrancosFinais(texto).startsWith(QLatin1Char('%'));
    QString termo = texto.trimmed();
    // filtraNome adds its own "%" on both sides, so the typed one is dropped: "%dip" is searched
    // as "%DIP%".
    if (contem && termo.startsWith(QLatin1Char('%')))
        termo.remove(0, 1);
    filtraNome(termo, contem);
    Busca.Reinicia();
}
