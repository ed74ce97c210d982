/*
 * Copies a prescription in the database and re-dates it for the attendance in the window.
 * CopiaPrescricao drives the work: it picks the source, goes through the refusals, asks the user,
 * then creates and adjusts the copy in one unit of work. The reload, the pharmacy alert and the
 * antibiotic and allergy warnings come after the commit, so they inform the user but do not stop
 * the copy. The smaller functions are its steps and take plain values instead of the window.
 */
#include "inpatient/prescription/xCopiaNotaMed.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "inpatient/prescription/xVerificaKitsNotaMed.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

// The antibiotics among the kit's active products, with the warning their authorization
// needs; the committee's form follows every warning.
void verificaFichasCCIH(TCad_NotaMed& form, int kit, int codigocps, const QDateTime& momento)
{
    TDados& dados = form.dados();
    for (int p : ProdutosDoKit(dados, kit)) {
        const auto produto = SaldoDoProduto(dados, p);
        if (!produto || !produto->antibiotico)
            continue;
        if (const auto aviso = AvisoFichaCCIH(dados, codigocps, p, momento)) {
            ui::Dialogs::warning(*aviso);
            // The hook may be unset, and then the warning stands alone. The form opens once for
            // each product that draws a warning, so one kit can open it several times.
            if (const auto& ficha = Ganchos_NotaMed().FichaCCIH)
                ficha(form);
        }
    }
}

}  // namespace WS_UNIDADE
}  // namespace

// With `agora` Monday 14:37:20 and `hora` 8, a copy for today is dated Monday 14:37, seconds
// dropped, and one for tomorrow Tuesday 08:00. The validity is worked out from the day and `hora`
// in both cases, not from the current time. `hora` must be 0 to 23 to make a valid time.
DatacaoCopia DataDaCopia(const QDateTime& agora, int hora, bool paraAmanha)
{
    const QDate dia = paraAmanha ? agora.date().addDays(1) : agora.date();
    const QDateTime datahora =
        paraAmanha ? QDateTime(dia, QTime(hora, 0)) : QDateTime(dia, QTime(agora.time().hour(), agora.time().minute()));
    return {datahora, JanelaDesde(dia, hora)};
}

// Accepts a whole number from 0 to 23 with spaces around it: " 07 " gives 7, while an empty text,
// "24" or "7:00" shows the error and returns nothing, which makes the caller stop.
std::optional<int> HoraInicioDaCopia(const QString& parametro)
{
    bool ok = false;
    const int h = parametro.trimmed().toInt(&ok);
    if (!ok || h < 0 || h > 23) {
        ui::Dialogs::error(QStringLiteral("'%1' não é um valor inteiro válido").arg(parametro));
        return std::nullopt;
    }
    return h;
}

// Selecting from the procedure is what makes the copy, so this is a write despite the SELECT and
// belongs in the caller's unit of work. Returns the number of the copy, or 0 when no row comes
// back.
int ExecutaCopiaNotaMed(TDados& dados, int origem, int usuario)
{
    db::Statement q(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT INDICE FROM COPIANOTAMED(:NOTAMED, :USUARIO)"));
    q.param(QStringLiteral("NOTAMED")).setValue(QString::number(origem));
    q.param(QStringLiteral("USUARIO")).setValue(usuario);
    q.execute();
    if (!q.next())
        return 0;
    const int indice = q.value(0).toInt();
    q.close();
    return indice;
}

// Counts the day's prescriptions other than `exceto`, leaving out those marked INTERCORRENCIA. The
// range is half open: 23:59:59 belongs to the day, the next midnight does not.
OutrasDoDia PrescricoesDoDia(TDados& dados, int codigocps, const QDate& dia, int exceto)
{
    db::Statement q(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT DATAHORAVALIDADE FROM NOTAMED WHERE CODIGOCPS = :C AND A_NOTAMED <> :X AND "
                            "COALESCE(INTERCORRENCIA, 'N') <> 'S' AND DATAHORA >= :DE AND DATAHORA < :ATE "
                            "ORDER BY A_NOTAMED DESC"));
    q.param(QStringLiteral("C")).setValue(codigocps);
    q.param(QStringLiteral("X")).setValue(exceto);
    q.param(QStringLiteral("DE")).setValue(QDateTime(dia, QTime(0, 0)));
    q.param(QStringLiteral("ATE")).setValue(QDateTime(dia.addDays(1), QTime(0, 0)));
    q.execute();
    OutrasDoDia r;
    while (q.next()) {
        // Only the first row gives the validity; with the descending order that is the
        // prescription with the highest number.
        if (r.quantas++ == 0)
            r.validade = q.value(0).toDateTime();
    }
    return r;
}

void PoeCopiaNoAtendimento(TDados& dados, int copia, int codigocps, int medico, int hora, const DatacaoCopia& datas)
{
    db::Database& banco = *dados.conexoes().Fatura;
    db::Transaction* tr = dados.conexoes().TransFatura;
    // With `medico` at 0 or below, a null is bound and COALESCE keeps the doctor already in the
    // row. IMPRESSO is cleared so that the copy does not carry a printed mark over from its
    // source.
    db::exec(banco,
             QStringLiteral("UPDATE NOTAMED SET CODIGOCPS = :C, A_MEDICOS = COALESCE(:M, A_MEDICOS), DATAHORA = :D, "
                            "DATAHORAVALIDADEINI = :VI, DATAHORAVALIDADE = :VF, HORAINICIO = :H, IMPRESSO = NULL, "
                            "IP = :IP, VERSAO = :V WHERE A_NOTAMED = :N"),
             {{QStringLiteral("C"), codigocps},
              {QStringLiteral("M"), medico > 0 ? QVariant(medico) : QVariant()},
              {QStringLiteral("D"), datas.datahora},
              {QStringLiteral("VI"), datas.validade.inicio},
              {QStringLiteral("VF"), datas.validade.fim},
              {QStringLiteral("H"), hora},
              {QStringLiteral("IP"), IPLocal.left(16)},
              {QStringLiteral("V"), VersaoPrograma.left(20)},
              {QStringLiteral("N"), copia}},
             tr);
    // The NOTAMED3 rows hold an attendance and date of their own, so they must be moved along with
    // the header.
    db::exec(banco, QStringLiteral("UPDATE NOTAMED3 SET CODIGOCPS = :C, A_DATA1 = :D WHERE A_NOTAMED = :N"),
             {{QStringLiteral("C"), codigocps}, {QStringLiteral("D"), datas.datahora}, {QStringLiteral("N"), copia}}, tr);
}

int PacienteDoAtendimento(TDados& dados, int codigocps)
{
    return db::scalar(*dados.conexoes().Fatura, QStringLiteral("SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C"),
                      {{QStringLiteral("C"), codigocps}}, dados.conexoes().TransFatura)
        .toInt();
}

// Nothing is written before the unit of work, so each refusal or "no" up to there leaves the
// database as it was.
void CopiaPrescricao(TCad_NotaMed& form)
{
    namespace d = WS_UNIDADE;
    TDados& dados = form.dados();
    form.BotaoCopiar()->setEnabled(false);
    // Gives the button back on every way out, early returns and exceptions included.
    const auto reabilita = qScopeGuard([&form] { form.BotaoCopiar()->setEnabled(true); });

    db::DataSet& lista = *form.ListaPrescricao;
    db::DataSet& n = *form.NotaMed;
    // The list's row is the source only while its tab is showing; otherwise the prescription open
    // in the window is copied.
    const bool daLista =
        form.PageControl1()->currentWidget() == form.TabPrescricoes() && lista.active() && !lista.isEmpty();
    const int origem = daLista                          ? lista.field(QStringLiteral("A_NOTAMED")).asInteger()
                       : n.active() && !n.isEmpty()     ? n.field(QStringLiteral("A_NOTAMED")).asInteger()
                                                        : 0;
    if (origem <= 0)
        return;
    db::Database& banco = *dados.conexoes().Fatura;
    db::Transaction* tr = dados.conexoes().TransFatura;
    db::Statement fonte(banco, tr);
    fonte.setSql(QStringLiteral("SELECT TRATAMENTO, INTERCORRENCIA FROM NOTAMED WHERE A_NOTAMED = :N"));
    fonte.param(QStringLiteral("N")).setValue(origem);
    fonte.execute();
    if (!fonte.next())
        return;
    const int tratamento = fonte.value(0).toInt();
    const bool intercorrencia = fonte.value(1).toString().trimmed() == QLatin1String("S");
    fonte.close();
    const QString numero = QString::number(origem);

    // Only a reminder: the copy goes on, unlike the checks below, which return.
    if (form.habTratamentoPresc.trimmed() == QLatin1String("S") && tratamento == 0)
        ui::Dialogs::warning(QStringLiteral("Atenção!!! Favor antes de Imprimir preencher o Tratamento\rParametro: "
                                            "habTratamentoPresc=\"S\""));
    if (intercorrencia && form.CopiaPrescricaoInter.trimmed() != QLatin1String("S")) {
        ui::Dialogs::warning(QStringLiteral("Atenção! \rImpossível copiar prescrição de intercorrência nº ") + numero +
                             QStringLiteral("\rparametro: CopiaPrescricaoInter=\"S\""));
        return;
    }
    if (!form.w_Alta()->text().isEmpty() && ParametroAparado("ProibeCopiaPrescricaoAlta") == QLatin1String("S")) {
        ui::Dialogs::warning(QStringLiteral("Paciente esta de Alta! Impossivel Cópia. Parametro=ProibeCopiaPrescricaoAlta"));
        return;
    }
    const int medico = dados.medicoatualsistema.trimmed().toInt();
    if (medico <= 0) {
        ui::Dialogs::warning(
            QStringLiteral("Usuário sem vinculo com profissional. \rFavor criar vinculo no cadastro do usuário"));
        return;
    }
    const auto hora = HoraInicioDaCopia(ParametroAparado("inicioprescricao"));
    if (!hora)
        return;

    // The target attendance. The window's own number comes first here and the header record is the
    // fallback, the reverse of what atendimentoDoCabecalho does.
    const int codigocps = form.atendimento > 0 ? form.atendimento : form.AtendimentoDoCabecalho();
    const QDateTime agora = form.Agora();
    bool amanha = false;
    // Answering no does not cancel: the copy is then offered for today, beside the existing one.
    if (PrescricoesDoDia(dados, codigocps, agora.date()).quantas > 0)
        amanha = ui::Dialogs::ask(QStringLiteral("Já existe Prescrição para o paciente nesta data. Copiar para amanhã?"),
                                  ui::Warning);
    if (!ui::Dialogs::ask((amanha ? QStringLiteral("Copia para amanhã. Prescrição nº ")
                                  : QStringLiteral("Copia para hoje. Prescrição nº ")) +
                              numero,
                          ui::Warning))
        return;

    const bool verificaKits = form.xvalidarccihvencida.trimmed() == QLatin1String("S");
    // The stock is checked on the source's kits, since the copy does not exist yet, and only when
    // both parameters are "S".
    if (verificaKits && form.xsemSaldo.trimmed() == QLatin1String("S") &&
        !SaldoDosKits(dados, KitsDaPrescricao(dados, origem)))
        return;

    // `agora` was read before the questions, so time spent in the dialogs does not shift the
    // copy's date.
    const DatacaoCopia datas = DataDaCopia(agora, *hora, amanha);
    int copia = 0;
    {
        // The copy and its new dates are committed together; without a copy number the function
        // leaves before the commit.
        db::UnitOfWork unidade(*tr);
        copia = ExecutaCopiaNotaMed(dados, origem, dados.UsuarioLogado());
        if (copia <= 0)
            return;
        PoeCopiaNoAtendimento(dados, copia, codigocps, medico, *hora, datas);
        unidade.commit();
    }
    form.ListaDoAtendimento(codigocps);
    // The list must be reloaded first, or the new record would not be there to find.
    n.locate(QStringLiteral("A_NOTAMED"), copia);
    if (daLista && lista.active())
        lista.refresh();

    // Only the attendance's latest type '9' note is shown, the one with the highest EVOLUCAO.
    const QVariant alerta = db::scalar(banco,
                                       QStringLiteral("SELECT FIRST 1 OBSERVACAO FROM EVOLUCAOENF WHERE CODIGOCPS = :C "
                                                      "AND TIPO = '9' ORDER BY EVOLUCAO DESC"),
                                       {{QStringLiteral("C"), codigocps}}, tr);
    if (!alerta.toString().trimmed().isEmpty())
        ui::Dialogs::information(QStringLiteral("Alerta da Farmácia\r\r") + alerta.toString());

    // Anything but "N" counts as obligatory, a blank parameter included.
    const bool ccih = verificaKits && ParametroAparado("CCIHOBRIGATORIO") != QLatin1String("N");
    const int paciente = PacienteDoAtendimento(dados, codigocps);
    // Goes through the copy's own kits and passes the copy's date, so a copy for tomorrow is
    // checked against tomorrow. The allergy warning does not depend on `ccih`.
    for (int kit : KitsDaPrescricao(dados, copia)) {
        if (ccih)
            d::verificaFichasCCIH(form, kit, codigocps, datas.datahora);
        AvisaAlergiasDosKits(dados, {kit}, paciente);
    }
    ui::Dialogs::information(QStringLiteral("Cópia Realizada com sucesso"));
}
