/*
 * Collects the ranges for the listing of attendances and hands them to a TListaAtendimento that
 * the dialog creates once and reuses. The constructor builds the widgets and two unopened
 * datasets; FormActivate opens those and resets the ranges, so it has to run before the user
 * chooses. Lista then passes the choices to Prepara, sends the result to printer or preview, and
 * accepts the dialog.
 */
#include "billing/autorizacao/xFiltroAtendimento.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "billing/autorizacao/xGrupoOpcoes.h"
#include "billing/autorizacao/xListaAtendimento.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

// Creates the dialog on first use and returns the same one afterwards, so the dados of later calls
// is ignored while it lives. The QPointer turns null if the dialog is destroyed, and the next call
// then builds another. The dialog has no parent, so the destruction of dados is what deletes it.
TFiltroAtendimento& TFiltroAtendimento::Instancia(TDados& dados)
{
    static QPointer<TFiltroAtendimento> mantido;
    if (!mantido) {
        mantido = new TFiltroAtendimento(dados);
        QObject::connect(&dados, &QObject::destroyed, [] { delete mantido.data(); });
    }
    return *mantido;
}

TFiltroAtendimento::TFiltroAtendimento(TDados& dados, QWidget* parent) : QDialog(parent), d(dados)
{
    setObjectName(QStringLiteral("FiltroAtendimento"));
    setWindowTitle(QStringLiteral("Seleção de Atendimentos"));
    // Returns the dataset and hands its data source back through the reference parameter. Both are
    // children of the dialog, which frees them. Only the SQL is set here; opening waits for
    // FormActivate.
    const auto lista = [this](const QString& sql, db::DataSource*& fonte) {
        auto* ds = new db::DataSet(d.conexoes().Fatura, d.conexoes().TransFatura, this);
        ds->sql().setLines({sql});
        fonte = new db::DataSource(ds, this);
        return ds;
    };
    // The order by code matters: FormActivate takes the first and last rows as the ends of the
    // range.
    Medicos = lista(QStringLiteral("SELECT A_MEDICOS, A_NOME FROM MEDICOS ORDER BY A_MEDICOS"), xMedicos);
    Convenios = lista(QStringLiteral("SELECT CONVENIO, A_NOME FROM CONVENIO ORDER BY CONVENIO"), xConvenios);
    const auto combo = [](db::DataSource* fonte, const char* chave) {
        auto* c = new ui::DBLookupComboBox;
        c->setList(fonte, QString::fromLatin1(chave), QStringLiteral("A_NOME"));
        return c;
    };
    w_Medico1 = combo(xMedicos, "A_MEDICOS");
    w_Medico2 = combo(xMedicos, "A_MEDICOS");
    w_Convenio1 = combo(xConvenios, "CONVENIO");
    w_Convenio2 = combo(xConvenios, "CONVENIO");
    w_Data1 = new QDateEdit;
    w_Data2 = new QDateEdit;
    for (QDateEdit* e : {w_Data1, w_Data2}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
    }
    // The position of these options is their meaning: Lista treats index 1 as the report date and
    // anything else as the exam date.
    w_SelecaoData = new GrupoOpcoes(QStringLiteral(" Tipo de Data da Seleção "),
                                    {QStringLiteral("Data do Exame"), QStringLiteral("Data do Laudo")}, 0);
    Tela = new QPushButton(QStringLiteral("&Tela"));
    Impressora = new QPushButton(QStringLiteral("&Impressora"));
    Fechar = new QPushButton(QStringLiteral("&Fechar"));
    auto* grade = new QGridLayout(this);
    // The widgets are created without a parent; adding them to the dialog's layout gives them to
    // the dialog.
    const auto linha = [grade](int l, const char* titulo, QWidget* de, QWidget* ate) {
        grade->addWidget(new QLabel(QString::fromUtf8(titulo)), l, 0);
        grade->addWidget(new QLabel(QStringLiteral("De...")), l, 1);
        grade->addWidget(de, l, 2);
        grade->addWidget(new QLabel(QStringLiteral("Ate...")), l, 3);
        grade->addWidget(ate, l, 4);
    };
    linha(0, " Profissional ", w_Medico1, w_Medico2);
    linha(1, " Intervalo de Data ", w_Data1, w_Data2);
    linha(2, " Convênio ", w_Convenio1, w_Convenio2);
    grade->addWidget(w_SelecaoData, 3, 0, 1, 5);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {Tela, Impressora, Fechar})
        botoes->addWidget(b);
    grade->addLayout(botoes, 4, 0, 1, 5);
    connect(Tela, &QPushButton::clicked, this, ui::guard([this] { Lista(false); }));
    connect(Impressora, &QPushButton::clicked, this, ui::guard([this] { Lista(true); }));
    connect(Fechar, &QPushButton::clicked, this, [this] { reject(); });
}

// The listing is created without the dialog as parent, so it has to be deleted here; deleting null
// is harmless if it was never made.
TFiltroAtendimento::~TFiltroAtendimento() { delete ListaAtendimento; }

void TFiltroAtendimento::FormActivate()
{
    // Registered as a program without a menu position.
    TemAcesso(QStringLiteral("Listagem de Atendimentos"), 0, 0, 0, QStringLiteral("R"));
    if (!ListaAtendimento)
        ListaAtendimento = new TListaAtendimento(d);
    w_Data1->setDate(QDate::currentDate());
    w_Data2->setDate(QDate::currentDate());
    // Closing before opening makes each activation read the tables again, since the dialog
    // outlives a single use.
    for (db::DataSet* ds : {Medicos, Convenios}) {
        ds->close();
        ds->open();
    }
    // Selects the whole range by default: with 12 rows the ends are indexes 0 and 11, and with
    // none both combos are left unselected at -1.
    const auto extremos = [](db::DataSet* ds, ui::DBLookupComboBox* de, ui::DBLookupComboBox* ate) {
        const int n = ds->recordCount();
        de->setCurrentIndex(n > 0 ? 0 : -1);
        ate->setCurrentIndex(n > 0 ? n - 1 : -1);
    };
    extremos(Medicos, w_Medico1, w_Medico2);
    extremos(Convenios, w_Convenio1, w_Convenio2);
}

void TFiltroAtendimento::Lista(bool impressora)
{
    // Repeats the creation in FormActivate so that this method also works when called without it.
    if (!ListaAtendimento)
        ListaAtendimento = new TListaAtendimento(d);
    // QVariant's toInt yields 0 for an invalid value, so a combo without a key can reach Prepara
    // as 0 rather than stop the listing.
    ListaAtendimento->Prepara(w_Medico1->keyValue().toInt(), w_Medico2->keyValue().toInt(),
                              w_Convenio1->keyValue().toInt(), w_Convenio2->keyValue().toInt(), w_Data1->date(),
                              w_Data2->date(), w_SelecaoData->itemIndex() == 1);
    if (impressora)
        ListaAtendimento->print();
    else
        report::previewDocument(ListaAtendimento->document(), ListaAtendimento->previewMinimizeButton);
    // Reached only if printing or previewing did not throw; otherwise the dialog is not accepted
    // and the choices remain.
    accept();
}
