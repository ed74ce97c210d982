// The page "Marc. Excluídas": the appointments cleared, given another patient or moved,
// by the day they were booked for or the day it happened, in a professional range and
// optionally of one patient, beside that patient's current and past appointments.
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xFiltroDeTeclas.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xRegMarcacaoSuspensao.h"
#include "registry/xConsultaListaPac.h"

namespace {

// The parent widget owns the grid. It is read-only because these lists are joined query results
// meant for looking up.
ui::DBGrid* gradeSoLeitura(db::DataSource* fonte, QWidget* pai, const char* nome)
{
    auto* g = new ui::DBGrid(fonte, pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setGridReadOnly(true);
    return g;
}

QStringList consultaDaAgenda()
{
    return {QStringLiteral("SELECT CAST(MARCACAO.DATA AS DATE) AS DATA, CAST(MARCACAO.HORA AS TIME) AS HORA, "
                           "MARCACAO.A_MEDICOS, MEDICOS.A_NOME, MARCACAO.PACIENTE, MARCACAO.CODIGO, "
                           "USUARIOS.A_NOME AS NOMEUSUARIO FROM MARCACAO"),
            QStringLiteral("LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = MARCACAO.A_MEDICOS)"),
            QStringLiteral("LEFT JOIN USUARIOS ON (USUARIOS.CODIGO = MARCACAO.CODIGO)"), QString(),
            QStringLiteral("ORDER BY MARCACAO.DATA")};
}

}  // namespace

// Builds in order of need: queries, their sources, the widgets, the lists' contents and finally
// the signals. None of the three queries is opened here, so the grids stay empty until the button
// is pressed.
void TRegMarcacao::montaExcluidas()
{
    ConsultaLimpo = novoDataSet(
        "ConsultaLimpo",
        {QStringLiteral("SELECT CAST(MARCACAO_REG_LIMPOS.DATA AS DATE) AS DATA, CAST(MARCACAO_REG_LIMPOS.HORA AS TIME) AS HORA, "
                        "MARCACAO_REG_LIMPOS.CODIGOPAC, MARCACAO_REG_LIMPOS.PACIENTE, MARCACAO_REG_LIMPOS.A_MEDICOS, "
                        "MEDICOS.A_NOME, MARCACAO_REG_LIMPOS.OBSERVACAO, MARCACAO_REG_LIMPOS.DATAEXC, "
                        "MARCACAO_REG_LIMPOS.MOTIVOEXC, USUARIOS.A_NOME AS USUARIO FROM MARCACAO_REG_LIMPOS"),
         QStringLiteral("LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = MARCACAO_REG_LIMPOS.A_MEDICOS)"),
         QStringLiteral("LEFT JOIN USUARIOS ON (USUARIOS.CODIGO = MARCACAO_REG_LIMPOS.CODIGO)"), QString(),
         QStringLiteral("AND (MARCACAO_REG_LIMPOS.A_MEDICOS BETWEEN :MEDICOS1 AND :MEDICOS2)"), QString()});
    ConsultasAtuais = novoDataSet("ConsultasAtuais", consultaDaAgenda());
    ConsultasPassadas = novoDataSet("ConsultasPassadas", consultaDaAgenda());
    // The sources take plain pointers while the members keep ownership of the datasets; they must
    // exist before the grids built on them.
    DSConsultaLimpo = new db::DataSource(ConsultaLimpo.get(), this);
    DSConsultasAtuais = new db::DataSource(ConsultasAtuais.get(), this);
    DSConsultasPassadas = new db::DataSource(ConsultasPassadas.get(), this);

    auto* pagina = new QVBoxLayout(TabMarcExclido);
    auto* filtros = new QGridLayout;
    w_data1 = new QDateEdit(QDate::currentDate(), TabMarcExclido);
    w_data1->setObjectName(QStringLiteral("w_data1"));
    w_data2 = new QDateEdit(QDate::currentDate(), TabMarcExclido);
    w_data2->setObjectName(QStringLiteral("w_data2"));
    for (QDateEdit* d : {w_data1, w_data2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    w_TipoData = new QComboBox(TabMarcExclido);
    w_TipoData->setObjectName(QStringLiteral("w_TipoData"));
    w_TipoData->addItems({QStringLiteral("de Marcação"), QStringLiteral("Exclusão")});
    // Starts on the day of clearing. BitBtnx1Click tests for index 1, so the order of the two
    // items is part of the logic.
    w_TipoData->setCurrentIndex(1);
    w_Med1 = new QLineEdit(TabMarcExclido);
    w_Med1->setObjectName(QStringLiteral("w_Med1"));
    w_Medico1 = new QComboBox(TabMarcExclido);
    w_Medico1->setObjectName(QStringLiteral("w_Medico1"));
    w_Med2 = new QLineEdit(TabMarcExclido);
    w_Med2->setObjectName(QStringLiteral("w_Med2"));
    w_Medico2 = new QComboBox(TabMarcExclido);
    w_Medico2->setObjectName(QStringLiteral("w_Medico2"));
    Edit3 = new QLineEdit(TabMarcExclido);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    SpeedButton18 = new QToolButton(TabMarcExclido);
    SpeedButton18->setObjectName(QStringLiteral("SpeedButton18"));
    SpeedButton18->setToolTip(QStringLiteral("Busca Paciente"));
    BitBtnx1 = new QPushButton(QStringLiteral("Consulta"), TabMarcExclido);
    BitBtnx1->setObjectName(QStringLiteral("BitBtnx1"));
    filtros->addWidget(new QLabel(QStringLiteral("Início"), TabMarcExclido), 0, 0);
    filtros->addWidget(w_data1, 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Final"), TabMarcExclido), 0, 2);
    filtros->addWidget(w_data2, 0, 3);
    filtros->addWidget(new QLabel(QStringLiteral(" Data "), TabMarcExclido), 0, 4);
    filtros->addWidget(w_TipoData, 0, 5);
    filtros->addWidget(new QLabel(QStringLiteral("De"), TabMarcExclido), 1, 0);
    filtros->addWidget(w_Med1, 1, 1);
    filtros->addWidget(w_Medico1, 1, 2, 1, 2);
    filtros->addWidget(new QLabel(QStringLiteral("Até"), TabMarcExclido), 1, 4);
    filtros->addWidget(w_Med2, 1, 5);
    filtros->addWidget(w_Medico2, 1, 6, 1, 2);
    filtros->addWidget(Edit3, 2, 0, 1, 2);
    filtros->addWidget(SpeedButton18, 2, 2);
    filtros->addWidget(BitBtnx1, 2, 3);
    pagina->addLayout(filtros);
    DBGridLimpos = gradeSoLeitura(DSConsultaLimpo, TabMarcExclido, "DBGridLimpos");
    DBGridAtuais = gradeSoLeitura(DSConsultasAtuais, TabMarcExclido, "DBGridAtuais");
    DBGridPassadas = gradeSoLeitura(DSConsultasPassadas, TabMarcExclido, "DBGridPassadas");
    pagina->addWidget(new QLabel(QStringLiteral("Consultas Desmarcadas"), TabMarcExclido));
    pagina->addWidget(DBGridLimpos, 2);
    pagina->addWidget(new QLabel(QStringLiteral("Consultas Futuras e Atuais"), TabMarcExclido));
    pagina->addWidget(DBGridAtuais, 1);
    pagina->addWidget(new QLabel(QStringLiteral("Consultas Passadas"), TabMarcExclido));
    pagina->addWidget(DBGridPassadas, 1);

    // Both lookups list every professional by key: the range starts on the first, ends on the last.
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_MEDICOS, A_NOME FROM MEDICOS ORDER BY A_MEDICOS"));
    q.execute();
    // One pass fills both lists, with the name as text and the key as an integer in the data, the
    // form in which findData later looks for it.
    while (q.next())
        for (QComboBox* c : {w_Medico1, w_Medico2})
            c->addItem(q.value(1).toString(), q.value(0).toInt());
    q.close();
    // With five professionals the lists stand at 0 and 4. With none, both get -1, and the code
    // boxes below come out empty.
    w_Medico1->setCurrentIndex(w_Medico1->count() > 0 ? 0 : -1);
    w_Medico2->setCurrentIndex(w_Medico2->count() - 1);
    // Set by hand, as the signals are not connected yet and activated would not fire for a change
    // made by code anyway.
    w_Med1->setText(w_Medico1->currentData().toString());
    w_Med2->setText(w_Medico2->currentData().toString());

    ui::connect(BitBtnx1, &QPushButton::clicked, this, [this] { BitBtnx1Click(); });
    ui::connect(SpeedButton18, &QToolButton::clicked, this, [this] { SpeedButton18Click(); });
    // textChanged also fires when code sets the text, not just on typing.
    ui::connect(Edit3, &QLineEdit::textChanged, this, [this] { edBuscaPacChange(Edit3); });
    Edit3->installEventFilter(new FiltroDeTeclas(this, [this](QKeyEvent* e) { return TeclaDaBuscaPaciente(e, Edit3); }));
    // activated reports a choice made by the user and not setCurrentIndex, so w_Med1Exit can move
    // the list without setting off this handler in return.
    ui::connect(w_Medico1, qOverload<int>(&QComboBox::activated), this, [this] { w_Medico1Click(); });
    ui::connect(w_Medico2, qOverload<int>(&QComboBox::activated), this, [this] { w_Medico2Click(); });
    // Fires on Enter or when the box loses focus, so the list is not searched for half-typed
    // codes.
    ui::connect(w_Med1, &QLineEdit::editingFinished, this, [this] { w_Med1Exit(); });
    ui::connect(w_Med2, &QLineEdit::editingFinished, this, [this] { w_Med2Exit(); });
    w_Med1->installEventFilter(new FiltroDeTeclas(this, [this](QKeyEvent* e) { return w_Med1KeyDown(e); }));
    w_Med2->installEventFilter(new FiltroDeTeclas(this, [this](QKeyEvent* e) { return w_Med2KeyDown(e); }));
}

// Runs the three queries. The dates and the professional range narrow just the cleared
// appointments; the two agenda lists depend on the patient and on today's date.
void TRegMarcacao::BitBtnx1Click()
{
    BitBtnx1->setEnabled(false);
    // Enables the button again on leaving the method, also when a query throws. It has to be a
    // named variable: a temporary would run its action at once.
    const regmarcacao::AoSair fim([this] { BitBtnx1->setEnabled(true); });
    const QString paciente = Edit3->text().trimmed();
    bool numero = false;
    const qint64 codigopac = paciente.toLongLong(&numero);
    // Three cases: an empty box gives a null key and no patient filter, "1234" filters on 1234,
    // and text that is not a number filters on -1. The 0 from a failed conversion is not used,
    // since bookings without a registered patient carry that key.
    const QVariant chave = paciente.isEmpty() ? QVariant() : QVariant(numero ? codigopac : qint64(-1));
    const QDate inicio = w_data1->date(), fim2 = w_data2->date();

    db::DataSet& limpos = *ConsultaLimpo;
    // Closed before its text is rewritten; the query is opened again once the new parameters are
    // set.
    limpos.close();
    QString condicao;
    if (w_TipoData->currentIndex() == 1) {
        // Cleared any time of the final day too: the moment is a full timestamp.
        condicao = QStringLiteral("WHERE (MARCACAO_REG_LIMPOS.DATAEXC >= :DATA1 AND MARCACAO_REG_LIMPOS.DATAEXC < :DATA2)");
        // The sort slot is written in both branches, otherwise the order of the previous search
        // would remain.
        limpos.sql().setLine(5, QStringLiteral("ORDER BY MARCACAO_REG_LIMPOS.DATAEXC DESC, MARCACAO_REG_LIMPOS.HORA DESC"));
    } else {
        // The cast drops any time part, so BETWEEN takes in the whole of the first and last days.
        condicao = QStringLiteral("WHERE (CAST(MARCACAO_REG_LIMPOS.DATA AS DATE) BETWEEN :DATA1 AND :DATA2)");
        limpos.sql().setLine(5, QStringLiteral("ORDER BY MARCACAO_REG_LIMPOS.DATA"));
    }
    if (!chave.isNull())
        condicao += QStringLiteral(" AND (MARCACAO_REG_LIMPOS.CODIGOPAC = :CODIGOPAC)");
    // Replaces the entire line, so no patient condition from an earlier search survives.
    limpos.sql().setLine(3, condicao);
    if (w_TipoData->currentIndex() == 1) {
        // From 01/03 to 05/03 becomes from 01/03 00:00 up to, but not including, 06/03 00:00; a
        // clearing at 23:59 on the 5th is found.
        limpos.param(QStringLiteral("DATA1")).setValue(QDateTime(inicio, QTime(0, 0)));
        limpos.param(QStringLiteral("DATA2")).setValue(QDateTime(fim2.addDays(1), QTime(0, 0)));
    } else {
        limpos.param(QStringLiteral("DATA1")).setValue(inicio);
        limpos.param(QStringLiteral("DATA2")).setValue(fim2);
    }
    // Must follow the same test as the condition above, because the parameter is in the text only
    // when a patient was given.
    if (!chave.isNull())
        limpos.param(QStringLiteral("CODIGOPAC")).setValue(chave);
    // The range comes from the lists, not from the code boxes, which is why the boxes' handlers
    // have to keep the lists in step. A first key above the last one finds nothing.
    limpos.param(QStringLiteral("MEDICOS1")).setValue(w_Medico1->currentData());
    limpos.param(QStringLiteral("MEDICOS2")).setValue(w_Medico2->currentData());
    limpos.open();

    const auto agenda = [&](db::DataSet& d, const char* comparacao) {
        d.close();
        QString c = QStringLiteral("WHERE MARCACAO.DATA %1 :HOJE").arg(QLatin1String(comparacao));
        if (!chave.isNull())
            c += QStringLiteral(" AND MARCACAO.CODIGOPAC = :CODIGOPAC");
        c += QStringLiteral(" AND ( MARCACAO.PACIENTE IS NOT NULL )");
        d.sql().setLine(3, c);
        d.param(QStringLiteral("HOJE")).setValue(QDate::currentDate());
        if (!chave.isNull())
            d.param(QStringLiteral("CODIGOPAC")).setValue(chave);
        d.open();
    };
    // The two comparisons split the bookings at today, so one dated today appears among the
    // current ones and not in the past list.
    agenda(*ConsultasAtuais, ">=");
    agenda(*ConsultasPassadas, "<");
}

void TRegMarcacao::SpeedButton18Click()
{
    escolhePacienteDaBusca(QString(), false, Edit3);
}

// Shows the key of the chosen name, so that box and list agree.
void TRegMarcacao::w_Medico1Click()
{
    w_Med1->setText(w_Medico1->currentData().toString());
}

void TRegMarcacao::w_Medico2Click()
{
    w_Med2->setText(w_Medico2->currentData().toString());
}

// The way back, from code to list. Text that is not a number counts as 0, and a key not in the
// list leaves the previous choice standing, which is then what the query uses.
void TRegMarcacao::w_Med1Exit()
{
    const int i = w_Medico1->findData(w_Med1->text().trimmed().toInt());
    if (i >= 0)
        w_Medico1->setCurrentIndex(i);
}

void TRegMarcacao::w_Med2Exit()
{
    const int i = w_Medico2->findData(w_Med2->text().trimmed().toInt());
    if (i >= 0)
        w_Medico2->setCurrentIndex(i);
}

// Shared by the F1 key of both code boxes. It uses the existing search window if there is one and
// empties its initial key, so nothing typed for an earlier search carries over.
void TRegMarcacao::escolheProfissionalDaFaixa(QLineEdit* codigo, QComboBox* lista)
{
    TConsulta* c = Consulta ? Consulta : CriaConsulta();
    c->TeclaInicial.clear();
    c->Label3->setText(QStringLiteral("Medicos"));
    // Any result other than 1 counts as no choice, and both box and list stay as they were.
    if (c->ShowModalParts() != 1)
        return;
    const int medico = c->A_Medicos();
    // Box and list are both set here because neither setText nor setCurrentIndex fires the signals
    // that normally keep them in step.
    codigo->setText(QString::number(medico));
    const int i = lista->findData(medico);
    if (i >= 0)
        lista->setCurrentIndex(i);
}

// F1 opens the search for the start of the range. The result tells the key filter whether the key
// was dealt with here; other keys give false.
bool TRegMarcacao::w_Med1KeyDown(QKeyEvent* e)
{
    if (e->key() != Qt::Key_F1)
        return false;
    escolheProfissionalDaFaixa(w_Med1, w_Medico1);
    return true;
}

// Same as for the first box, but the choice goes to the end of the range.
bool TRegMarcacao::w_Med2KeyDown(QKeyEvent* e)
{
    if (e->key() != Qt::Key_F1)
        return false;
    escolheProfissionalDaFaixa(w_Med2, w_Medico2);
    return true;
}
