// "Ultimos Atend.": the patient's past in one text: the oncology records, the earlier
// attendances with their requests and the surgery bulletins between them, and the notes
// each professional keeps for the patient. The requests and the notes are read by
// queries of this build's own, so the desk's request list and its CPSAMEV record stay on
// the current attendance and professional whatever happens here.
#include <QCheckBox>
#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "consultation/xHistoricoLinhas.h"
#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBRichEdit.h"

namespace {
namespace WS_UNIDADE {

// The trimmed plain text is mainly used to judge whether a field holds anything; achatado supplies
// the form that is printed.
QString plano(const db::Field* f)
{
    return historico::Plano(f).trimmed();
}

QString achatado(const db::Field* f)
{
    return historico::Achatado(f);
}

// The same for a value read from a statement, where there is no field object. A null gives an
// empty string; anything else is converted from its raw bytes.
QString plano(const QVariant& v)
{
    return v.isNull() ? QString() : TextoRichEdit(v.toByteArray(), false).trimmed();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::ligaHistorico()
{
    auto* filtros = new QFrame(d_->PanelHistorico);
    filtros->setObjectName(QStringLiteral("PanelFiltrosHistorico"));
    auto* l = new QHBoxLayout(filtros);
    l->setContentsMargins(2, 2, 2, 2);
    d_->CheckBox2 = new QCheckBox(QStringLiteral("Somente Meus Atendimentos"), filtros);
    d_->CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    l->addWidget(d_->CheckBox2);
    l->addStretch();
    // Inserted at index 1, right after the panel's first item. The cast is unchecked, so the
    // layout of PanelHistorico must remain a box layout.
    static_cast<QBoxLayout*>(d_->PanelHistorico->layout())->insertWidget(1, filtros);
    d_->w_ObsTotal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TCad_CPSMed::telaultimosatendShow()
{
    // The notes are read from the database by a query of their own, so text still pending in
    // CPSAMEV has to be posted first or it would be missing from the history.
    if (d_->CPSAMEV->state() == db::State::Edit || d_->CPSAMEV->state() == db::State::Insert)
        d_->CPSAMEV->post();
    MontaHistoricoAtendimentos();
    // The follow-up panel and the results button are the installation's choice.
    BuscaParametro(QStringLiteral("ResultSeguimentoConsulta"), d_->ResultSeguimentoConsulta);
    BuscaParametro(QStringLiteral("BtResultExames"), d_->BtResultExames);
    // Either component may be absent, hence the pointer tests. Only "S" shows it; any other value,
    // blank included, hides it.
    if (d_->PainelResultado)
        d_->PainelResultado->setVisible(d_->ResultSeguimentoConsulta.trimmed() == QLatin1String("S"));
    if (d_->BTResultadoExame1)
        d_->BTResultadoExame1->setVisible(d_->BtResultExames.trimmed() == QLatin1String("S"));
}

// Rebuilds the whole text from scratch: it gathers lines from each source in turn and sets them in
// the control in one go at the end, while the control is hidden.
void TCad_CPSMed::MontaHistoricoAtendimentos()
{
    using namespace WS_UNIDADE;
    d_->w_ObsTotal->hide();
    QStringList linhas;
    const GanchosCPSMed& g = Ganchos_CPSMed();

    // Oncology records.
    if (g.RegistrosOncologia)
        for (const GanchosCPSMed::RegistroOncologia& r : g.RegistrosOncologia(*this)) {
            linhas << QStringLiteral("ATENDIMENTO OCONLOGICO")
                   << QStringLiteral("Data..............: ") + r.DATA1.date().toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral(" Atendimento nº ") + QString::number(r.CODIGOCPS)
                   << QStringLiteral("Queixa Principal..: ") + r.QUEIXAP.trimmed()
                   << QStringLiteral("HMA...............: ") + r.HMA.trimmed()
                   << QStringLiteral("Exame Fisico......: ") + r.EXAMEFISICO.trimmed()
                   << QStringLiteral("Diagnostico.......: ") + r.DIAGNOSTICO.trimmed()
                   << QStringLiteral("Conduta...........: ") + r.CONDUTA.trimmed() << QString(78, QLatin1Char('='))
                   << QString();
        }

    db::DataSet& cps1 = *dados_.CPS1;
    const bool temAtendimento = cps1.active() && !cps1.isEmpty();
    // Without an open attendance the patient is 0 and the queries still run, so the text is
    // rebuilt and doesn't keep that of the patient shown before.
    const int paciente = temAtendimento ? cps1.field(QStringLiteral("CODIGOPAC")).asInteger() : 0;
    db::Database& bd = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;

    // Which attendances.
    QString condicao = QStringLiteral("WHERE CPS1.CODIGOPAC = :CODIGOPAC AND CPS1.CODIGOPLA <> 3");
    QVariantMap valores{{QStringLiteral("CODIGOPAC"), paciente}};
    // The first box wins: with both ticked the specialty is ignored. The professional compared is
    // the MEDRESP of the current attendance.
    if (d_->CheckBox2->isChecked()) {
        condicao += QStringLiteral(" AND CPS1.MEDRESP = :MEDRESP");
        valores.insert(QStringLiteral("MEDRESP"), temAtendimento ? cps1.field(QStringLiteral("MEDRESP")).value() : QVariant());
    } else if (d_->cbSoEspecialidade->isChecked()) {
        // Without a specialty of the logged professional every attendance is listed.
        const QStringList especialidades =
            historico::EspecialidadesDoProfissional(bd, tr, dados_.medicoatualsistema.trimmed().toInt());
        if (!especialidades.isEmpty())
            condicao += QStringLiteral(" AND ") +
                        historico::CondicaoEspecialidades(QStringLiteral("CPS1.ESPECIALIDADE"), especialidades, valores);
    }
    d_->AtendAnterior->close();
    // Replaces one line of the query by its index, so the SQL of AtendAnterior can't gain or lose
    // lines ahead of it without changing the number here. The parameters are set afterwards
    // because the names in use depend on the condition just written: MEDRESP, for instance, is
    // there only with the first box ticked.
    d_->AtendAnterior->sql().setLine(4, condicao);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        d_->AtendAnterior->param(it.key()).setValue(it.value());
    d_->NotaCirurgica->close();
    d_->NotaCirurgica->param(QStringLiteral("CODIGOPAC")).setValue(paciente);
    d_->NotaCirurgica->open();
    d_->AtendAnterior->open();

    // The requests of all the patient's attendances and their appointments' accession numbers.
    const historico::Pedidos pedidos = historico::LePedidos(bd, tr, QStringLiteral("CODIGOPAC"), paciente);

    // The attendances, newest first, with the bulletins of their time after them.
    d_->NotaCirurgica->disableControls();
    d_->AtendAnterior->disableControls();
    // Runs on every way out, exceptions included, so the controls can't stay disabled.
    // AtendAnterior goes back to its first row if it is still open.
    const auto volta = qScopeGuard([this] {
        if (d_->AtendAnterior->active())
            d_->AtendAnterior->first();
        d_->AtendAnterior->enableControls();
        d_->NotaCirurgica->enableControls();
    });
    d_->NotaCirurgica->first();
    // Bulletins later than the newest attendance listed (an inpatient stay, which is not
    // listed, after the last visit) are left out; they must not hold back the older ones.
    d_->AtendAnterior->first();
    if (!d_->AtendAnterior->isEmpty()) {
        const QDate maisNova = d_->AtendAnterior->field(QStringLiteral("A_DATAFAT")).asDate();
        while (!d_->NotaCirurgica->eof() && !d_->NotaCirurgica->isEmpty() &&
               d_->NotaCirurgica->field(QStringLiteral("DATA")).asDateTime().date() > maisNova)
            d_->NotaCirurgica->next();
    }
    for (d_->AtendAnterior->first(); !d_->AtendAnterior->eof(); d_->AtendAnterior->next()) {
        db::DataSet& a = *d_->AtendAnterior;
        const int codigocps = a.field(QStringLiteral("CODIGOCPS")).asInteger();
        const QString tipo = a.field(QStringLiteral("CODIGOPLA")).asString();
        const QString dicom = pedidos.dicom(codigocps);
        const QDate data = a.field(QStringLiteral("A_DATAFAT")).asDate();
        linhas << historico::LinhaCabecalho(data, a.field(QStringLiteral("A_CID")).asString(), codigocps, dicom) +
                      historico::SufixoTipo(tipo)
               << historico::LinhaTracos() << QStringLiteral("Profissional......: ") + a.field(QStringLiteral("MEDICO")).asString();
        // The text of an untouched ophthalmology template is treated like an empty complaint and
        // gets no line.
        const QString queixa = plano(a.findField(QStringLiteral("ATENDIMENTO")));
        if (!queixa.isEmpty() && !historico::EhModeloQueixaOftalmo(queixa))
            linhas << QStringLiteral("Queixas...........: ") + achatado(a.findField(QStringLiteral("ATENDIMENTO")));
        // Adds a labelled line only if the field has text, so empty sections leave no bare label
        // in the history.
        auto bloco = [&](const char* campo, const QString& rotulo) {
            const db::Field* f = a.findField(QString::fromLatin1(campo));
            if (!plano(f).isEmpty())
                linhas << rotulo + achatado(f);
        };
        bloco("EXAME", QStringLiteral("Exame Físico......: "));
        bloco("ANTECEDENTE", QStringLiteral("Antecedente.......: "));
        // An attendance without requests yields a default, empty value here and needs no test of
        // its own.
        linhas << historico::LinhasExames(pedidos.nomes.value(codigocps), QStringLiteral("Exame Compl.......: "));
        bloco("RESULTADO", QStringLiteral("Resultado Diagnost. "));
        bloco("DIAGNOSTICO", QStringLiteral("Diagnóstico.......: "));
        bloco("TRATAMENTO", QStringLiteral("Tratamento........: "));
        // Without the hook an empty string is still added, which becomes a blank line after the
        // attendance's details.
        linhas << (g.leituraoftalmo ? g.leituraoftalmo(*this, codigocps) : QString());

        // A bulletin of the attendance's day or earlier follows it.
        db::DataSet& n = *d_->NotaCirurgica;
        while (!n.eof() && !n.isEmpty() && data >= n.field(QStringLiteral("DATA")).asDateTime().date()) {
            historico::Boletim b;
            b.data = n.field(QStringLiteral("DATA")).asDateTime();
            b.codigoint = n.field(QStringLiteral("CODIGOINT")).asInteger();
            b.nome = n.field(QStringLiteral("NOME")).asString();
            b.nomeMedico = n.field(QStringLiteral("NOMEMEDICO")).asString();
            b.resumoMedico = plano(n.findField(QStringLiteral("RESUMOMEDICO")));
            linhas << historico::LinhasBoletim(b, false);
            n.next();
        }
    }

    // The notes each professional keeps for the patient.
    {
        db::DataSet* logado = medicoLogado();
        const int codigoLogado = dados_.medicoatualsistema.trimmed().toInt();
        // With no record for the logged professional the specialty is empty, and the filter below
        // compares against that.
        const QString especialLogado = logado ? logado->field(QStringLiteral("ESPECIAL")).asString().trimmed() : QString();
        db::Statement st(bd, tr);
        // The columns are read by position below, from 0 for MEDICO to 6 for ESPECIAL, so a new
        // one belongs at the end. Rows where both texts are null are dropped here; those with an
        // empty text get through and are sorted out after conversion.
        st.setSql(QStringLiteral(
            "SELECT CPSAMEV.MEDICO, CPSAMEV.DATA, CPSAMEV.ANAMENESE, CPSAMEV.EVOLUCAO, MEDICOS.A_NOME, "
            "MEDICOS.TODASEVOLUCOES, MEDICOS.ESPECIAL FROM CPSAMEV JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPSAMEV.MEDICO) "
            "WHERE CPSAMEV.CODIGOPAC = :CODIGOPAC AND (CPSAMEV.EVOLUCAO IS NOT NULL OR CPSAMEV.ANAMENESE IS NOT NULL) "
            "ORDER BY CPSAMEV.MEDICO, CPSAMEV.NUMERO"));
        st.param(QStringLiteral("CODIGOPAC")).setValue(paciente);
        st.execute();
        while (st.next()) {
            const int medico = st.value(0).toInt();
            // A professional marked "S" shares notes only within the specialty. Say professional
            // 12 is marked and the logged one is 7: the notes are skipped if their specialties
            // differ and listed if they match. Professional 12 always sees them, and without the
            // mark everyone does.
            if (st.value(5).toString() == QLatin1String("S") && medico != codigoLogado &&
                st.value(6).toString().trimmed() != especialLogado)
                continue;
            const QString anamnese = plano(st.value(2));
            const QString evolucao = plano(st.value(3));
            const QString data = st.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy"));
            // Tested on the converted text, so a note holding nothing but formatting doesn't leave
            // a heading with nothing under it.
            if (!anamnese.isEmpty() || !evolucao.isEmpty())
                linhas << QStringLiteral("Profissional:") + st.value(4).toString();
            if (!anamnese.isEmpty())
                linhas << QStringLiteral("Anamnese em: ") + data << anamnese;
            if (!evolucao.isEmpty())
                linhas << QStringLiteral("Evoluido em: ") + data << evolucao;
        }
    }

    d_->w_ObsTotal->setPlainText(linhas.join(QLatin1Char('\n')));
    d_->w_ObsTotal->show();
    // Cleared only once the new text is in place; an exception further up leaves the flag as it
    // was.
    d_->Atualizar = false;
    // The text can be rebuilt while another page is in front, and taking the focus then would pull
    // it from the field in use. When the page is showing, the cursor and the scroll bar go to the
    // top, where the text begins.
    if (d_->PageControl5->currentWidget() == d_->TabSheet12 && PaginaRegistro() == d_->telaultimosatend) {
        d_->w_ObsTotal->setFocus();
        d_->w_ObsTotal->moveCursor(QTextCursor::Start);
        d_->w_ObsTotal->verticalScrollBar()->setValue(0);
    }
}
