// What the appointment book shows for the current appointment each time it changes: the
// monthly quota of the SUS-like plans, the patient change lock, the plan's products, the
// patient's address, the block buttons and the grid of a transport professional.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/util/Currency.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

// Keeps the controls around the grid in step with the current appointment. montaLinha ties three
// signals of the data source to DataSourceDataChange, whose flag separates a move to another row
// from typing in the same one. The plan, the quota text and the product list of the last run are
// kept in members, so typing does not repeat their queries. The professional in PesquisaMed then
// decides which columns the grid shows and what column 12 offers. With the appointment dataset
// closed nothing on the screen changes.
const char* const kObservacoes[] = {"Consulta",           "Revisão",         "Procedimento",     "Urgência",
                                    "Primeira Consulta",  "Resultado de Exame", "Revisão de Cirurgia", "Sessão",
                                    "Bloqueio",           "Confirmado",      "Preventivo",       "Genitoscopia"};

bool planoDoTipoSUS(int tipo)
{
    // These three types bring up w_grupoSUS and are the ones that can show a quota.
    return tipo == 0 || tipo == 8 || tipo == 10;
}

}  // namespace

void TRegMarcacao::montaLinha()
{
    // A new layout may have replaced the rows, so it counts as another row and forces the queries;
    // a changed field passes false and reuses the kept results unless the plan itself changed.
    connect(DataSource, &db::DataSource::recordChanged, this, [this] { ui::guarded([this] { DataSourceDataChange(true); }); });
    connect(DataSource, &db::DataSource::layoutChanged, this, [this] { ui::guarded([this] { DataSourceDataChange(true); }); });
    connect(DataSource, &db::DataSource::dataChanged, this,
            [this](db::Field*) { ui::guarded([this] { DataSourceDataChange(false); }); });
}

QStringList TRegMarcacao::HospitaisTransporte()
{
    QStringList hospitais;
    // Empty and blank entries are dropped and the rest trimmed: "Norte; Sul; ;" gives "Norte" and
    // "Sul".
    for (const QString& h : parametro("HospitaisTransporte").split(u';', Qt::SkipEmptyParts))
        if (!h.trimmed().isEmpty())
            hospitais << h.trimmed();
    return hospitais;
}

void TRegMarcacao::DataSourceDataChange(bool outraLinha)
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active())
        return;
    // An empty agenda gives a null plan, which the steps below treat like a row without one; a
    // plan of 0 counts as none too.
    const QVariant plano = m.isEmpty() ? QVariant() : m.field(QStringLiteral("CONVENIO")).value();
    const bool comPlano = !plano.isNull() && m.field(QStringLiteral("CONVENIO")).asInteger() != 0;
    // The quota and the products are read again for another row or another plan; the
    // typing of the same row gives the same values.
    const bool relePlano = outraLinha || plano != planoDaCota_;
    planoDaCota_ = plano;

    // 1. The plan's quota.
    bool mostraCota = false;
    if (comPlano) {
        const int convenio = m.field(QStringLiteral("CONVENIO")).asInteger();
        agenda::PosicionaConvenio(*Dados, convenio);
        db::DataSet& c = *Dados->Convenio;
        const bool sus = !c.isEmpty() && planoDoTipoSUS(c.field(QStringLiteral("FROMCONVENIO")).asInteger());
        w_grupoSUS->setVisible(sus);
        const db::Field& remessa = c.field(QStringLiteral("REMESSA"));
        // A null REMESSA means the plan has no quota to show.
        mostraCota = sus && !remessa.isNull();
        if (mostraCota && relePlano) {
            const QDate hoje = QDate::currentDate();
            // The month is that of today, not of the appointment. Its end is found from the next
            // month: 1 April plus a month is 1 May, less a day is 30 April.
            const QDate inicio(hoje.year(), hoje.month(), 1);
            const QVariant usado = agenda::Valor(
                *Dados,
                QStringLiteral("SELECT SUM(S.TOTAL) FROM MARCACAO M INNER JOIN SERVICOS S ON (S.CODIGOSERV = M.CODIGOPROC) "
                               "WHERE M.CONVENIO = :CONVENIO AND M.DATA BETWEEN :INICIO AND :FIM"),
                {{QStringLiteral("CONVENIO"), convenio},
                 {QStringLiteral("INICIO"), inicio},
                 {QStringLiteral("FIM"), inicio.addMonths(1).addDays(-1)}});
            // SUM over no rows gives NULL, which counts as nothing spent. With a quota of 900 and
            // 250.50 spent the text is "250,50/649,50": used, then left. Spending beyond the quota
            // makes the second figure negative.
            const util::Currency gasto = usado.isNull() ? util::Currency() : util::Currency::fromDouble(usado.toDouble());
            const util::Currency saldo = util::Currency::fromInteger(remessa.asLargeInt()) - gasto;
            cotaDoPlano_ = gasto.toBrazilian(2) + u'/' + saldo.toBrazilian(2);
        }
        if (mostraCota)
            w_Utilizado->setText(cotaDoPlano_);
    }
    w_Utilizado->setVisible(mostraCota);
    Label47->setVisible(mostraCota);

    // 2. The patient change lock.
    if (!HabMudarPacGlobal) {
        // A slot without a patient, code below 1, can be filled by anyone; once it has one,
        // changing it needs HabMudarPacUser. With HabMudarPacGlobal on, this step leaves both
        // controls alone.
        const bool livre = m.isEmpty() || m.field(QStringLiteral("CODIGOPAC")).asLargeInt() < 1;
        SpeedButton11->setEnabled(livre || HabMudarPacUser);
        r_CodigoPac->setEnabled(livre || HabMudarPacUser);
    }

    // 3. The plan's products.
    ui::GridColumn& produtos = *DBGrid1->columns().at(11);
    if (produtos.visible && relePlano) {
        // Emptied before the plan test, so a row without a plan does not offer the products of the
        // previous one.
        produtosDoPlano_.clear();
        if (comPlano) {
            db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
            q.setSql(QStringLiteral("SELECT CODIGO, DESCRICAO FROM CONVPLANO WHERE CONVENIO = :CONVENIO ORDER BY CODIGO"));
            q.param(QStringLiteral("CONVENIO")).setValue(plano);
            q.execute();
            while (q.next())
                produtosDoPlano_ << FormataNumeroZeros(4, q.value(0).toDouble()) + u'-' + q.value(1).toString();
        }
        produtos.pickList = produtosDoPlano_;
    }

    // 4. The patient's address.
    const qint64 codigopac = m.isEmpty() ? 0 : m.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    if (codigopac > 0) {
        // A patient being typed in the registry is never moved off (its typing would go).
        db::DataSet& p = *Dados->Paciente;
        if (!p.active() || p.state() == db::State::Browse)
            Dados->FixaPaciente(QString::number(codigopac));
        // Read by its own query instead of from Dados->Paciente, which may have been left on
        // another patient just above.
        const QVariantMap endereco = agenda::Linha(
            *Dados, QStringLiteral("SELECT ENDERECO, NUMERO, BAIRRO, CIDADE, CEP FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
            {{QStringLiteral("CODIGOPAC"), codigopac}});
        const auto campo = [&endereco](const char* nome) { return endereco.value(QString::fromLatin1(nome)).toString(); };
        w_Endereco->setText(QStringLiteral("Endereço: ") + campo("ENDERECO").trimmed() + QStringLiteral(", ")
                            + campo("NUMERO") + QStringLiteral(", ") + campo("BAIRRO").trimmed() + QStringLiteral(", ")
                            + campo("CIDADE") + QStringLiteral("-CEP:") + campo("CEP"));
    } else {
        w_Endereco->setText(QStringLiteral("Endereço:"));
    }

    // 5. The block buttons (the single slot stays the master user's).
    const QString estado = m.isEmpty() ? QString() : m.field(QStringLiteral("ESTADO")).asString();
    // Either of two marks in ESTADO means blocked; an empty agenda counts as not blocked.
    const bool bloqueado = estado == QStringLiteral("\u00CF") || estado == QLatin1String("B");
    const bool mestre = CodigoUsuarioLogado() == 1;
    SpeedButton9->setEnabled(mestre && !bloqueado);
    // For the master user exactly one of the two buttons is enabled, depending on the block; for
    // anyone else both are disabled.
    SpeedButton10->setEnabled(mestre && !SpeedButton9->isEnabled());

    // 6. The grid of an ordinary or a transport professional.
    const bool transporte = PesquisaMed && PesquisaMed->active() && !PesquisaMed->isEmpty()
                            && PesquisaMed->field(QStringLiteral("TRANSPORTE")).asString() == QLatin1String("S");
    ui::GridColumn& observacao = *DBGrid1->columns().at(12);
    if (!transporte) {
        // When plans are switched off with "S", columns 7 and 8 are not shown again here.
        if (xmarcacaosemconvenio != QLatin1String("S")) {
            mostraColuna(7, true);
            mostraColuna(8, true);
        }
        mostraColuna(11, parametro("marcacaosemplano") == QLatin1String("N"));
        observacao.title = QStringLiteral("Observação");
        // Rebuilt on each run because the transport branch puts hospitals in this same column; the
        // title and LabelObs are set back for the same reason.
        observacao.pickList.clear();
        for (const char* o : kObservacoes)
            observacao.pickList << QString::fromUtf8(o);
        LabelObs->setText(QStringLiteral("Obs."));
        mostraColuna(28, false);
    } else {
        for (int coluna : {7, 8, 11})
            mostraColuna(coluna, false);
        observacao.title = QStringLiteral("Hospital");
        observacao.pickList = HospitaisTransporte();
        LabelObs->setText(QStringLiteral("Hospital"));
        mostraColuna(28, true);
    }
    // Repaints the header, whose title for column 12 may just have changed.
    DBGrid1->horizontalHeader()->viewport()->update();
}
