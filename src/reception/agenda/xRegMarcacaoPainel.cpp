// The appointment book's edit panel: the appointment's fields bound to the book's data
// source (tab "Dados"), its note (tab "Observações"), and the professional's note and
// council number read from the shared professional query.
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ScrollBody.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

// The phone as the other programs store it: eleven digits, area code first.
const QString kMascaraTelefone = QStringLiteral("!\\(999\\) 9999-9999;0;_");
// Eight digits with punctuation between them: 10101012 is shown as 10.10.101-2. The 0 after the
// first semicolon keeps the punctuation out of the stored value.
const QString kMascaraProcedimento = QStringLiteral("99\\.99\\.999\\-9;0;_");

}  // namespace

// Needs DataSource, the buttons SpeedButton11, SpeedButton22, w_Post and w_Cancel, and GroupBox01
// and GroupBox03 with their layouts, all made beforehand. It must itself run before montaPaginas,
// which attaches its double clicks to widgets created here.
void TRegMarcacao::montaPainel()
{
    PanelComplemento = nomeia(new QTabWidget(Tela1), "PanelComplemento");
    TabSheet5 = nomeia(new QWidget(PanelComplemento), "TabSheet5");
    TabSheet6 = nomeia(new QWidget(PanelComplemento), "TabSheet6");
    PanelComplemento->addTab(TabSheet5, QStringLiteral("Dados"));
    PanelComplemento->addTab(TabSheet6, QStringLiteral("Observações"));

    // Creates a bound edit, stores it in the member passed by reference and also returns it, so
    // that a mask can be set in the same statement. Read-only is asked for r_NomeConvenio and
    // r_NomeCP, which show the name beside an editable code.
    auto edit = [this](ui::DBEdit*& e, const char* nome, const char* campo, bool soLeitura = false) {
        e = nomeia(new ui::DBEdit(DataSource, QString::fromLatin1(campo), TabSheet5), nome);
        e->setDataReadOnly(soLeitura);
        return e;
    };
    // The fields scroll inside their tab when the book has less room than they need; the
    // record's "Gravar" and "Cancelar" sit beside the tabs, in sight on both of them.
    auto* dados = new QHBoxLayout(ui::scrollBody(TabSheet5));
    auto* campos = new QFormLayout;
    dados->addLayout(campos, 1);
    // Adds a titled row made of several widgets. A widget created elsewhere may be passed too:
    // placing it in the layout moves it to this page.
    auto linha = [&](const char* titulo, std::initializer_list<QWidget*> ws) {
        auto* l = new QHBoxLayout;
        for (QWidget* w : ws)
            l->addWidget(w);
        campos->addRow(QString::fromUtf8(titulo), l);
    };

    edit(r_Hora, "r_Hora", "HORA");
    edit(r_CodConv, "r_CodConv", "CONVENIO");
    edit(r_NomeConvenio, "r_NomeConvenio", "A_NOME", true);
    SpeedButton13 = nomeia(new QToolButton(TabSheet5), "SpeedButton13");
    SpeedButton13->setToolTip(QStringLiteral("Busca Convênio"));
    linha("Hora", {r_Hora});
    linha("Convênio", {r_CodConv, SpeedButton13, r_NomeConvenio});

    edit(r_CodigoPac, "r_CodigoPac", "CODIGOPAC");
    edit(r_Nome, "r_Nome", "PACIENTE");
    // "Busca Paciente" is SpeedButton11 of the button bar; it sits beside the patient.
    linha("Paciente", {r_CodigoPac, SpeedButton11, r_Nome});
    // Bound to the same OBSERVACAO field as DBMemo2 on the other tab, so the two controls are
    // views of one note and a change made in either is a change to the same value.
    edit(r_Obs, "r_Obs", "OBSERVACAO");
    // The label is kept in a member, so the row is added by hand; linha passes just a text and
    // leaves the form layout to make the label.
    LabelObs = nomeia(new QLabel(QStringLiteral("Obs."), TabSheet5), "LabelObs");
    {
        auto* l = new QHBoxLayout;
        l->addWidget(r_Obs);
        campos->addRow(LabelObs, l);
    }

    edit(r_Telefone, "r_Telefone", "TELEFONE")->setEditMask(kMascaraTelefone);
    edit(DBEdit1, "DBEdit1", "TELEFONEAUX");
    linha("Telefone", {r_Telefone, new QLabel(QStringLiteral("Celular"), TabSheet5), DBEdit1});

    // The control names do not match the captions. r_Chegada holds HORA1 and stands under "Entr.
    // Sala", while the arrival captioned "Chegou" is r_hora3 with HORA3. Go by the field when
    // changing either. DBEdit2, with HORAFATURA, shares the row without a caption.
    edit(r_Chegada, "r_Chegada", "HORA1");
    edit(r_Saida, "r_Saida", "HORA2");
    edit(r_hora3, "r_hora3", "HORA3");
    edit(DBEdit2, "DBEdit2", "HORAFATURA");
    linha("Chegou", {r_hora3, new QLabel(QStringLiteral("Entr. Sala"), TabSheet5), r_Chegada,
                     new QLabel(QStringLiteral("Saida"), TabSheet5), r_Saida, DBEdit2});

    edit(r_CodigoProc, "r_CodigoProc", "CODIGOAMB")->setEditMask(kMascaraProcedimento);
    edit(w_grupoSUS, "w_grupoSUS", "GRUPOSUS");
    edit(r_NomeCP, "r_NomeCP", "A_NOME1", true);
    SpeedButton12 = nomeia(new QToolButton(TabSheet5), "SpeedButton12");
    SpeedButton12->setToolTip(QStringLiteral("Busca Procedimento"));
    // A member and not a plain caption, because montaPaginas watches it for the double click that
    // opens the preparation notes. Label33 is kept for the same reason.
    Label18 = nomeia(new QLabel(QStringLiteral("Proced."), TabSheet5), "Label18");
    auto* proc = new QHBoxLayout;
    // The SUS-like plans' monthly quota, used and left, beside the SUS group.
    Label47 = nomeia(new QLabel(QStringLiteral("Utilizado/Saldo:"), TabSheet5), "Label47");
    w_Utilizado = nomeia(new QLineEdit(TabSheet5), "w_Utilizado");
    w_Utilizado->setReadOnly(true);
    // Both stay hidden until they are shown by other code, and take no room in the row meanwhile.
    Label47->hide();
    w_Utilizado->hide();
    // The order of this list is the order on screen, so the SUS group comes before the procedure
    // code although it was created after it. SpeedButton22 is not created here and moves into this
    // row.
    for (QWidget* w : std::initializer_list<QWidget*>{w_grupoSUS, r_CodigoProc, SpeedButton12, SpeedButton22, r_NomeCP,
                                                      Label47, w_Utilizado})
        proc->addWidget(w);
    campos->addRow(Label18, proc);

    edit(DBMedicoSolx, "DBMedicoSolx", "SOLCREMEB");
    // Shows the doctor's NOME but stores the CREMEB. It is bound to SOLCREMEB like DBMedicoSolx
    // beside it, so typing the number and choosing the name set the same field.
    DBMedicoSol = nomeia(new ui::DBLookupComboBox(TabSheet5), "DBMedicoSol");
    DBMedicoSol->setList(Dados->xMedSolicitante, QStringLiteral("CREMEB"), QStringLiteral("NOME"));
    DBMedicoSol->bind(DataSource, QStringLiteral("SOLCREMEB"));
    linha("Solicitante", {DBMedicoSolx, DBMedicoSol});

    edit(DBEdit3, "DBEdit3", "QUEIXA");
    Label33 = nomeia(new QLabel(QStringLiteral("Queixa"), TabSheet5), "Label33");
    campos->addRow(Label33, DBEdit3);

    auto* lado = new QVBoxLayout;
    dados->addLayout(lado);
    dbrgEstado = nomeia(new ui::DBRadioGroup(QStringLiteral(" Estado "), TabSheet5), "dbrgEstado");
    // The two lists run in parallel: the text at a position is the caption of the value at the
    // same position.
    QStringList textos, valores;
    // Gives fifteen choices, 0 to 14, each stored as its number: the third one has the caption
    // TextoStatus(2) and the value "2". A further status needs this limit raised as well as a text
    // in TextoStatus.
    for (int i = 0; i <= 14; ++i) {
        textos << TextoStatus(i);
        valores << QString::number(i);
    }
    dbrgEstado->setItems(textos, valores);
    dbrgEstado->setColumns(2);
    dbrgEstado->bind(DataSource, QStringLiteral("STATUS"));
    // Qt then emits customContextMenuRequested in place of a menu of its own, so the menu comes
    // from whoever is connected to that signal.
    dbrgEstado->setContextMenuPolicy(Qt::CustomContextMenu);
    lado->addWidget(dbrgEstado);

    DBRadioGroup1 = nomeia(new ui::DBRadioGroup(QStringLiteral("Contato por"), TabSheet5), "DBRadioGroup1");
    // The captions are for the user; the field TIPO receives "P" or "T".
    DBRadioGroup1->setItems({QStringLiteral("Pessoal"), QStringLiteral("Telefone")},
                            {QStringLiteral("P"), QStringLiteral("T")});
    DBRadioGroup1->setColumns(2);
    DBRadioGroup1->bind(DataSource, QStringLiteral("TIPO"));
    lado->addWidget(DBRadioGroup1);

    // Creates a check box bound to one field, with the values to store for ticked and unticked,
    // "S" and "N" unless given. The caption is read as UTF-8 because of accents such as the one in
    // "Revisão"; the names and values are plain ASCII.
    auto caixa = [this](ui::DBCheckBox*& c, const char* nome, const char* texto, const char* campo,
                        const char* marcado = "S", const char* desmarcado = "N") {
        c = nomeia(new ui::DBCheckBox(QString::fromUtf8(texto), DataSource, QString::fromLatin1(campo), TabSheet5),
                   nome);
        c->valueChecked = QString::fromLatin1(marcado);
        c->valueUnchecked = QString::fromLatin1(desmarcado);
        return c;
    };
    // Extra and priority share EXTRA: "1" fitted in, "2" priority, "0" neither.
    caixa(DBCheckBox1, "DBCheckBox1", "Extra", "EXTRA", "1", "0");
    // Since both boxes write the same field, they exclude each other: ticking this one over a
    // stored "1" writes "2", and DBCheckBox1 then no longer finds its value. Unticking either
    // writes "0".
    caixa(DBCheckBox3, "DBCheckBox3", "Prioridade", "EXTRA", "2", "0");
    // Starts hidden but is still placed in the grid below, so its cell is ready when it is shown.
    DBCheckBox3->hide();
    caixa(DBCheckBox2, "DBCheckBox2", "Confirmado?", "CONFIRMADO");
    caixa(DBCheckBox4, "DBCheckBox4", "Destaque", "DESTAQUE");
    caixa(DBCheckBox5, "DBCheckBox5", "SMS", "SMS");
    caixa(DBCheckBox6, "DBCheckBox6", "WhatsApp", "ZAP");
    caixa(DBCheckBox7, "DBCheckBox7", "Revisão", "REVISAO");
    caixa(DBCheckBox8, "DBCheckBox8", "Presencial", "PRESENCIAL");
    auto* marcas = new QGridLayout;
    // Counts the boxes to fill two columns from left to right: the row is n / 2 and the column n %
    // 2. DBCheckBox5 is the fifth, with n = 4, and lands in row 2, column 0. The list's order
    // therefore decides the places.
    int n = 0;
    for (QWidget* c : std::initializer_list<QWidget*>{DBCheckBox1, DBCheckBox3, DBCheckBox2, DBCheckBox4, DBCheckBox5,
                                                      DBCheckBox6, DBCheckBox7, DBCheckBox8}) {
        marcas->addWidget(c, n / 2, n % 2);
        ++n;
    }
    lado->addLayout(marcas);

    // These three are plain check boxes with no field behind them, so unlike the ones above their
    // state is not stored with the appointment.
    cbObsNaEtiqueta = nomeia(new QCheckBox(QStringLiteral("Obs. na Etiqueta"), TabSheet5), "cbObsNaEtiqueta");
    cbEmailTodos = nomeia(new QCheckBox(QStringLiteral("Email p/ Todos"), TabSheet5), "cbEmailTodos");
    cbRemetente = nomeia(new QCheckBox(QStringLiteral("Remetente"), TabSheet5), "cbRemetente");
    SpeedButton16 = nomeia(new QToolButton(TabSheet5), "SpeedButton16");
    SpeedButton16->setToolTip(QStringLiteral("Imprimir Etiqueta de Comprovação de Marcação"));
    bt_EnviaEmail = nomeia(new QToolButton(TabSheet5), "bt_EnviaEmail");
    bt_EnviaEmail->setToolTip(QStringLiteral("Envio de mensagem de confirmação "));
    SpeedButton21 = nomeia(new QToolButton(TabSheet5), "SpeedButton21");
    SpeedButton21->setText(QStringLiteral("SMS"));
    SpeedButton21->setToolTip(QStringLiteral("Envio de mensagem de confirmação "));
    auto* envios = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cbObsNaEtiqueta, cbEmailTodos, cbRemetente, SpeedButton16,
                                                      bt_EnviaEmail, SpeedButton21})
        envios->addWidget(w);
    lado->addLayout(envios);
    // A corner takes a single widget, so the two buttons are first gathered in this one. They are
    // created elsewhere and move here when added to its layout.
    auto* gravacao = nomeia(new QWidget(PanelComplemento), "PanelGravacao");
    auto* botoesGravacao = new QHBoxLayout(gravacao);
    // Without margins the buttons need less height and fit beside the tabs.
    botoesGravacao->setContentsMargins(0, 0, 0, 0);
    botoesGravacao->addWidget(w_Post);
    botoesGravacao->addWidget(w_Cancel);
    PanelComplemento->setCornerWidget(gravacao, Qt::TopRightCorner);

    auto* obs = new QVBoxLayout(TabSheet6);
    DBMemo2 = nomeia(new ui::DBMemo(DataSource, QStringLiteral("OBSERVACAO"), TabSheet6), "DBMemo2");
    // The page holds the booking's note and, below it, the sending log: each is named.
    DBMemo2->setAccessibleName(QString::fromUtf8("Observações"));
    obs->addWidget(DBMemo2);

    // Bound to the professional query and not to DataSource: this OBSERVACAO is the professional's
    // own note, which follows the current row of Dados->xMedicos, and not the appointment's field
    // of the same name. It is read-only, so the shared query is not edited from here.
    DBMemo1 = nomeia(new ui::DBMemo(Dados->xMedicos, QStringLiteral("OBSERVACAO"), GroupBox03), "DBMemo1");
    DBMemo1->setDataReadOnly(true);
    GroupBox03->layout()->addWidget(DBMemo1);
    // The council number follows the same professional query, so it changes together with the note
    // above.
    DBText2 = nomeia(new ui::DBText(Dados->xMedicos, QStringLiteral("A_CREMEB"), GroupBox01), "DBText2");
    GroupBox01->layout()->addWidget(DBText2);

    // The panel takes two parts of the agenda's spare height to the grid's one, so that
    // its fields show whole beside a grid of several rows.
    if (auto* caixaTela = qobject_cast<QBoxLayout*>(Tela1->layout()))
        if (auto* centro = qobject_cast<QBoxLayout*>(caixaTela->itemAt(1)->layout()))
            centro->addWidget(PanelComplemento, 2);
}
