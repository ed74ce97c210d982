/*
 * Edits treatment protocols together with the drugs of each one. Protocolo is the master dataset
 * and Drogas its detail, which follows the current protocol through the master source; both use
 * the same connection and transaction. The constructor wires the datasets, their stamps and the
 * controls but opens nothing. Direitos then applies the user's rights and AbreProtocolo loads one
 * protocol or all of them.
 */
#include "consultation/cid/xEditorProtocolo.h"

#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/GridColumn.h"

namespace {
namespace WS_UNIDADE {

// Shared by protocols and drugs. It fills the creation pair of fields, while the function below
// fills the change pair, so an edit leaves the creation data intact.
void carimbaInclusaoProtocolo(db::DataSet& ds)
{
    ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
    ds.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
}

void carimbaAlteracaoProtocolo(db::DataSet& ds)
{
    ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
    ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
}

}  // namespace WS_UNIDADE
}  // namespace

TEditorProtocolo::TEditorProtocolo(QWidget* parent) : ui::EntryForm(parent)
{
    namespace d = WS_UNIDADE;
    const auto& c = Dados->conexoes();
    Protocolo = new db::DataSet(c.Fatura, c.TransFatura, this);
    Protocolo->setObjectName(QStringLiteral("Protocolo"));
    Protocolo->sql().setLines({QStringLiteral("select * from CIDPROT1"), QString(), QStringLiteral("order by INDICE DESC")});
    Protocolo->setUpdateTable(QStringLiteral("CIDPROT1"), QStringLiteral("INDICE"));
    Protocolo->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CIDPROT1"));
    Protocolo->afterInsert = d::carimbaInclusaoProtocolo;
    Protocolo->afterEdit = d::carimbaAlteracaoProtocolo;
    XProtocolo = new db::DataSource(Protocolo, this);
    setDataSource(XProtocolo);
    setKeyFields(QStringLiteral("INDICE"));
    // The entry page is fixed as the current one and the tabs are hidden, since the list of
    // protocols is on another page of the registry.
    PageControl->tabBar()->hide();
    PageControl->setCurrentWidget(TabCadastro);
    Incluir->setText(QStringLiteral("Incluir"));
    Excluir->setText(QStringLiteral("Apagar"));
    Confirmar->setText(QStringLiteral("Gravar"));
    Primeiro->setToolTip(QStringLiteral("Primeiro"));
    Anterior->setToolTip(QStringLiteral("Anterior"));
    Proximo->setToolTip(QStringLiteral("Próximo"));
    Ultimo->setToolTip(QStringLiteral("Último"));

    Drogas = new db::DataSet(c.Fatura, c.TransFatura, this);
    Drogas->setObjectName(QStringLiteral("Drogas"));
    Drogas->sql().setLines({QStringLiteral("select * from CIDPROT2"), QStringLiteral("where CODCIDPROT1 = :INDICE"),
                            QStringLiteral("order by INDICE DESC")});
    Drogas->setUpdateTable(QStringLiteral("CIDPROT2"), QStringLiteral("INDICE"));
    Drogas->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CIDPROT2"));
    // Nothing in this class sets :INDICE; it comes from the field of that name in the current
    // protocol row.
    Drogas->setMasterSource(XProtocolo);
    Drogas->afterOpen = [](db::DataSet& ds) {
        // A drug row needs these four fields; measure, infusion days, route and notes may stay
        // empty.
        for (const char* r : {"DROGA", "TIPODROGA", "DOSEPROTOCOLO", "CICLO"})
            ds.field(QString::fromLatin1(r)).required = true;
        // The pick list shows "Q - QUIMITERAPIA"; the first letter is stored.
        ds.field(QStringLiteral("TIPODROGA")).onSetText = [](db::Field& f, const QString& texto) {
            // Reduces whatever was picked or typed to one capital letter: "p - pré" is stored as
            // "P". Blank text becomes null rather than an empty string.
            f.setValue(texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed().left(1).toUpper()));
        };
    };
    Drogas->afterInsert = [this](db::DataSet& ds) {
        // Ties the new drug to the current protocol. This is the column the drug query filters by,
        // so without it the row would not come back under its protocol.
        ds.field(QStringLiteral("CODCIDPROT1")).setValue(Protocolo->field(QStringLiteral("INDICE")).value());
        WS_UNIDADE::carimbaInclusaoProtocolo(ds);
    };
    Drogas->afterEdit = d::carimbaAlteracaoProtocolo;
    Dados->RegistraChave(*Drogas, QStringLiteral("INDICE"));
    // One handler serves both events, so a deleted drug gets the same treatment as a posted one.
    const auto grava = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };
    Drogas->afterPost = grava;
    Drogas->afterDelete = grava;
    XDrogas = new db::DataSource(Drogas, this);

    auto* corpo = new QVBoxLayout(TabCadastro);
    auto* cab = new QFormLayout;
    auto* codigo = new ui::DBEdit(XProtocolo, QStringLiteral("INDICE"));
    // The code is the key that the generator supplies, so it is shown but cannot be typed.
    codigo->setReadOnly(true);
    cab->addRow(QStringLiteral("Código:"), codigo);
    cab->addRow(QStringLiteral("Nome:"), new ui::DBEdit(XProtocolo, QStringLiteral("TITULO")));
    corpo->addLayout(cab);
    corpo->addWidget(new QLabel(QStringLiteral(" Protocolo ")));
    corpo->addWidget(new ui::DBMemo(XProtocolo, QStringLiteral("PROTOCOLO")), 1);
    auto* grade = new ui::DBGrid(XDrogas);
    grade->setObjectName(QStringLiteral("GradeDrogas"));
    grade->setEditingEnabled(true);
    grade->addColumn(QStringLiteral("DROGA"), QStringLiteral("Droga"), 200);
    // The first letter of each entry is what gets stored, so entries added here need distinct
    // initials.
    grade->addColumn(QStringLiteral("TIPODROGA"), QStringLiteral("Tipo"), 120).pickList =
        QStringList{QStringLiteral("Q - QUIMITERAPIA"), QStringLiteral("P - PRÉ-MEDICACAO")};
    grade->addColumn(QStringLiteral("DOSEPROTOCOLO"), QStringLiteral("Dose Protocolo"), 90);
    grade->addColumn(QStringLiteral("MEDIDA"), QStringLiteral("Medida"), 60).pickList =
        QStringList{QStringLiteral("mg/m2"), QStringLiteral("ml")};
    grade->addColumn(QStringLiteral("TIPOINFUSAO"), QStringLiteral("Dias Infusão"), 90);
    grade->addColumn(QStringLiteral("CICLO"), QStringLiteral("Ciclo"), 90);
    grade->addColumn(QStringLiteral("VIA"), QStringLiteral("Via"), 70);
    grade->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 250);
    PintaLinhaGrid(*grade);
    // With stretch 2 against the memo's 1, the grid takes two thirds of the spare height.
    corpo->addWidget(grade, 2);
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
}

void TEditorProtocolo::Direitos()
{
    const bool mestre = agenda::UsuarioMestre(*Dados);
    // A master user gets every right without the lookup; for others only the answer "S" grants
    // one, and any other value denies it.
    const auto direito = [&](const char* c) {
        return mestre || agenda::DireitoDoPrograma(*Dados, QString::fromLatin1(c)) == QLatin1String("S");
    };
    setRights(direito("INCLUIR"), direito("ALTERAR"), direito("EXCLUIR"));
}

void TEditorProtocolo::AbreProtocolo(int indice)
{
    Protocolo->close();
    Protocolo->sql().setLine(1, indice > 0 ? QStringLiteral("where INDICE = :INDICE") : QString());
    // The parameter exists only when the filter line is present, so it is set under the same
    // condition and after the text.
    if (indice > 0)
        Protocolo->param(QStringLiteral("INDICE")).setValue(indice);
    Protocolo->open();
    // Opened after the protocol, whose current row supplies its parameter. Later calls find it
    // active and leave it to follow the master.
    if (!Drogas->active())
        Drogas->open();
}
