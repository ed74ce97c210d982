// The rules of the prescription header: the checks of the professional, the date and the
// attendance (with the validity window), the defaults of a new header, the treatment rule
// and the guard against changing old, foreign or locked prescriptions.
#include <QComboBox>
#include <QLineEdit>

#include "core/xParametros.h"
#include "core/xRotinasChaves.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "inpatient/prescription/xJanelaValidade.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

// The installation's start hour as a number; the rules need one, and an installation
// without the row works as the catalogue's "10".
int horaInicioPrescricao()
{
    bool ok = false;
    const int h = ParametroAparado("inicioprescricao").toInt(&ok);
    // A parameter that holds something other than a whole number also falls back to 10.
    return ok ? h : 10;
}

// A typed hour, refused as the class library refuses a text that is not a whole number.
int horaDigitada(const QString& texto)
{
    bool ok = false;
    const int h = texto.trimmed().toInt(&ok);
    if (!ok)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return h;
}

// Both ends of the validity are written together, so they come from the same calculation.
void gravaJanela(db::DataSet& notamed, const JanelaValidade& j)
{
    notamed.field(QStringLiteral("DATAHORAVALIDADEINI")).setValue(j.inicio);
    notamed.field(QStringLiteral("DATAHORAVALIDADE")).setValue(j.fim);
}

}  // namespace WS_UNIDADE
}  // namespace

// Looks the professional up, copies the name into the header and keeps the two permission flags in
// members. CODIGOCPSValidate reads those flags, so the professional has to be set before the
// attendance.
void TCad_NotaMed::A_MEDICOSValidate(db::Field& campo)
{
    if (campo.isNull())
        return;
    db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_NOME, PRESCRICAOINTERNAMENTO, PRESCRICAOEMERGENCIA FROM MEDICOS "
                            "WHERE A_MEDICOS = :M"));
    q.param(QStringLiteral("M")).setValue(campo.value());
    q.execute();
    if (!q.next())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Profissional não encontrado"));
    NotaMed->field(QStringLiteral("A_NOME")).setValue(q.value(0));
    // The flags are trimmed because they are later compared with exactly "N". Only that value
    // forbids; an empty flag permits.
    PRESCRICAOINTERNAMENTO = q.value(1).toString().trimmed();
    PRESCRICAOEMERGENCIA = q.value(2).toString().trimmed();
    q.close();
}

void TCad_NotaMed::DATAHORAValidate(db::Field& campo)
{
    if (campo.isNull())
        return;
    // The limit is the midnight that opens the third day ahead. On 10 March it is 13 March 00:00:
    // that instant still passes, one minute later is refused. Past dates are not checked here.
    const QDateTime limite(Agora().date().addDays(3), QTime(0, 0));
    if (campo.asDateTime() > limite)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossivel Prescrição c/ data\rmuito superior a hoje."));
}

// Works in three stages: it checks the attendance against the discharge and the professional's
// flags, then proposes a treatment, and on a new record works out the start hour and validity
// window. It reads DATAHORA and A_NOTAMED, so both must be filled before the attendance is set.
void TCad_NotaMed::CODIGOCPSValidate(db::Field& campo)
{
    using namespace WS_UNIDADE;
    if (campo.isNull() || campo.asString().trimmed().isEmpty())
        return;
    const bool ambulatorio = ParametroAparado("PrescricaoAmb") == QLatin1String("S");
    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    db::Statement q(banco, tr);
    q.setSql(QStringLiteral("SELECT P.A_NOME, P.NASC, C.CODIGOPAC, C.CODIGOCPS, C.A_DATAFAT, C.DATASAIDA, C.CODIGOPLA "
                            "FROM CPS1 C INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                            "WHERE C.CODIGOCPS = :C AND C.CODIGOPLA IN (2, 3, 7, :AMB)"));
    q.param(QStringLiteral("C")).setValue(campo.value());
    // Type 1 is accepted only when the parameter is "S". Otherwise the placeholder repeats 2,
    // which is already in the list and adds nothing.
    q.param(QStringLiteral("AMB")).setValue(ambulatorio ? 1 : 2);
    q.execute();
    if (!q.next())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Prontuário não encontrado"));
    // The values are copied out before the statement is closed.
    const QString nome = q.value(0).toString();
    const QVariant saida = q.value(5);
    const int tipo = q.value(6).toInt();
    q.close();
    if (!saida.isNull())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Prontuário com data de alta!. \rImpossivel prescrever o paciente"));
    // Types 3 and 7 answer to the inpatient flag and type 2 to the emergency flag. Type 1 is held
    // back by neither.
    if ((tipo == 3 || tipo == 7) && PRESCRICAOINTERNAMENTO == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Profissional não esta habilitado a prescrever para paciente "
                                                      "internado,\rde acordo como o cadastro profissional"));
    if (tipo == 2 && PRESCRICAOEMERGENCIA == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Profissional não esta habilitado a prescrever para paciente da "
                                                      "emergência,\rde acordo como o cadastro profissional"));
    // The patient's name and discharge display change only after the refusals above, so a refused
    // attendance does not replace what is on screen.
    Nome_Paciente = nome;
    MostraAlta(saida);
    if (habTratamentoPresc == QLatin1String("S") && (tipo == 3 || tipo == 7)) {
        CPSTRATAMENTO->close();
        CPSTRATAMENTO->sql().setLine(2, QStringLiteral("WHERE I.CODIGOINT = :CODIGOCPS AND T.PRESCRICAO = 'S' AND "
                                                       "COALESCE(I.FATURANO, 0) = 0 AND I.A_DATAFIM IS NULL"));
        CPSTRATAMENTO->param(QStringLiteral("CODIGOCPS")).setValue(campo.value());
        CPSTRATAMENTO->open();
        // A treatment is filled in only when there is exactly one to choose. With none or several
        // the field is left alone, and NotaMedBeforePost stops the save if it is still 0.
        if (CPSTRATAMENTO->recordCount() == 1) {
            const QVariant t = CPSTRATAMENTO->field(QStringLiteral("TRATAMENTO")).value();
            NotaMed->field(QStringLiteral("TRATAMENTO")).setValue(t);
            d_->w_Tratamento->setText(t.toString());
            d_->dbTratamento->clear();
            d_->dbTratamento->addItem(CPSTRATAMENTO->field(QStringLiteral("NOME")).asString(), t);
            d_->dbTratamento->setCurrentIndex(0);
        }
    }
    // Changing the attendance of an existing prescription ends here: its start hour and validity
    // are not recalculated.
    if (NotaMed->state() != db::State::Insert)
        return;

    // Only the newest note of this type is shown, the newest being the one with the highest
    // EVOLUCAO.
    const QVariant alerta = db::scalar(banco,
                                       QStringLiteral("SELECT FIRST 1 OBSERVACAO FROM EVOLUCAOENF WHERE CODIGOCPS = :C "
                                                      "AND TIPO = '9' ORDER BY EVOLUCAO DESC"),
                                       {{QStringLiteral("C"), campo.value()}}, tr);
    if (!alerta.toString().trimmed().isEmpty())
        ui::Dialogs::message(ui::Information, QStringLiteral("Alerta da Farmácia\r\r") + alerta.toString());

    const QVariant chave = NotaMed->field(QStringLiteral("A_NOTAMED")).value();
    // Every stored prescription of the attendance counts here, INTERCORRENCIA ones included,
    // unlike the count further down that leaves them out.
    primeiraprescricao = db::scalar(banco, QStringLiteral("SELECT COUNT(*) FROM NOTAMED WHERE CODIGOCPS = :C"),
                                    {{QStringLiteral("C"), campo.value()}}, tr)
                             .toInt() == 0;
    const QDateTime agora = Agora();
    const QDate hoje = agora.date();
    const int P = horaInicioPrescricao();
    db::Field& horaInicio = NotaMed->field(QStringLiteral("HORAINICIO"));
    const bool travada = NotaMed->field(QStringLiteral("IMPRESSO")).asString() == QLatin1String("S");
    if (primeiraprescricao) {
        // The first prescription starts at its own hour: one dated 14:35 gives 14. The hour also
        // goes into xinicioprescricao, which NotaMedNewRecord reads afterwards.
        const int h = NotaMed->field(QStringLiteral("DATAHORA")).asDateTime().time().hour();
        horaInicio.setValue(h);
        xinicioprescricao = QString::number(h);
        gravaJanela(*NotaMed, JanelaPrimeira(hoje, h, P, agora.time().hour()));
    } else if (PrescricaoHoraAprazamento == QLatin1String("S") && !travada && horaInicio.isNull()) {
        QString proposta = ParametroAparado("inicioprescricao");
        if (proposta.isEmpty())
            proposta = QString::number(NotaMed->field(QStringLiteral("DATAHORA")).asDateTime().time().hour());
        const QString resposta =
            ui::Dialogs::inputBox(QStringLiteral("Informe a hora inicial do aprazamento"), QStringLiteral("Hora (hh)"),
                                  proposta);
        horaInicio.setValue(horaDigitada(resposta));
        // Tells NotaMedNewRecord that the user gave the hour, so that it does not put the
        // installation's hour over it.
        d_->perguntouHora_ = true;
        bool ok = false;
        // A numeric xinicioprescricao goes ahead of the answer for the window. With "8" there and
        // 14 typed, the window is built from 8 while HORAINICIO keeps 14; without a number there,
        // 14 is used.
        const int inicio = xinicioprescricao.toInt(&ok);
        gravaJanela(*NotaMed, JanelaPerguntada(hoje, ok ? inicio : horaInicio.asInteger(), P));
    } else {
        const QDate dia = NotaMed->field(QStringLiteral("DATAHORA")).asDateTime().date();
        // Counts the other prescriptions of the same calendar day, from its midnight up to but not
        // including the next. A null key is sent as 0, because in SQL a comparison with null is
        // never true and the count would come out as zero.
        const int outras =
            db::scalar(banco,
                       QStringLiteral("SELECT COUNT(*) FROM NOTAMED WHERE CODIGOCPS = :C AND A_NOTAMED <> :K AND "
                                      "COALESCE(INTERCORRENCIA, 'N') <> 'S' AND DATAHORA >= :D0 AND DATAHORA < :D1"),
                       {{QStringLiteral("C"), campo.value()}, {QStringLiteral("K"), chave.isNull() ? QVariant(0) : chave},
                        {QStringLiteral("D0"), QDateTime(dia, QTime(0, 0))},
                        {QStringLiteral("D1"), QDateTime(dia.addDays(1), QTime(0, 0))}},
                       tr)
                .toInt();
        gravaJanela(*NotaMed, JanelaSeguinte(hoje, outras, horaInicio.asInteger(), agora.time().hour()));
    }
}

// Fills a new header in a fixed order. Setting the attendance runs its check, which needs the key,
// the professional's flags and DATAHORA, so these come first; the treatment, start hour and window
// are settled after it.
void TCad_NotaMed::NotaMedNewRecord()
{
    using namespace WS_UNIDADE;
    db::DataSet& n = *NotaMed;
    const QDateTime agora = Agora();
    d_->perguntouHora_ = false;
    d_->vemDosPadroes_ = true;
    // The destructor lowers the flag on every way out, including the early return below and a
    // refusal raised by one of the checks.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{d_->vemDosPadroes_};
    n.field(QStringLiteral("A_NOTAMED")).setValue(ProximoCodigo(QStringLiteral("GEN_NOTAMED"), dados_.conexoes().Fatura));
    const QString medico = dados_.medicoatualsistema.trimmed();
    // An empty text or "0" means no current professional, and the field is left for the user.
    if (!medico.isEmpty() && medico != QLatin1String("0"))
        n.field(QStringLiteral("A_MEDICOS")).setValue(medico.toInt());
    n.field(QStringLiteral("DATAHORA")).setValue(agora);
    if (atendimento > 0)
        n.field(QStringLiteral("CODIGOCPS")).setValue(atendimento);
    n.field(QStringLiteral("REPOUSO")).setValue(QStringLiteral("No Leito"));
    const int usuario = dados_.UsuarioLogado();
    // USER1 is the author that VerificaAlteracao compares with the logged user, so it must be set
    // at creation.
    for (const char* c : {"CODIGO", "A_CODIGO1", "USER1"})
        n.field(QString::fromLatin1(c)).setValue(usuario);
    n.field(QStringLiteral("DATA1")).setValue(agora);
    // The version is cut to 20 characters and the address to 16 before they are stored.
    n.field(QStringLiteral("VERSAO")).setValue(VersaoPrograma.left(20));
    n.field(QStringLiteral("IP")).setValue(IPLocal.left(16));
    // The attendance check may have taken its only open treatment already.
    if (n.field(QStringLiteral("TRATAMENTO")).isNull())
        n.field(QStringLiteral("TRATAMENTO")).setValue(0);
    n.field(QStringLiteral("INTERCORRENCIA")).setValue(QStringLiteral("N"));
    n.field(QStringLiteral("PARACASA")).setValue(QStringLiteral("N"));
    // Without a start hour the method ends here, and a window written by the attendance check
    // stands.
    if (xinicioprescricao.trimmed().isEmpty())
        return;
    bool ok = false;
    const int H = xinicioprescricao.trimmed().toInt(&ok);
    // This window replaces the one from the attendance check. After a first prescription at 14:35,
    // H is the 14 that the check has just stored.
    if (ok)
        gravaJanela(n, JanelaDesde(agora.date(), H));
    if (!d_->perguntouHora_)
        n.field(QStringLiteral("HORAINICIO")).setValue(horaInicioPrescricao());
}

void TCad_NotaMed::NotaMedBeforePost()
{
    // Zero is what NotaMedNewRecord writes when no treatment was found, so here it means none
    // chosen. Without the option, a header may be saved with 0.
    if (habTratamentoPresc == QLatin1String("S") && NotaMed->field(QStringLiteral("TRATAMENTO")).asInteger() == 0)
        ui::Dialogs::refuse(ui::Warning,
                            QStringLiteral("Favor selecionar um tratamento\rParametro: habTratamentoPresc=\"S\""));
}

void TCad_NotaMed::NotaMedAfterEdit()
{
    // Only the second user and date are stamped. USER1 keeps the author, on which the ownership
    // check depends.
    NotaMed->field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
    NotaMed->field(QStringLiteral("DATA2")).setValue(Agora());
}

void TCad_NotaMed::VerificaAlteracao()
{
    VerificaAlteracao({});
}

// The checks run in order: date, lock, author, the caller's step, then the lock again. With no row
// there is nothing to guard and the method returns at once.
void TCad_NotaMed::VerificaAlteracao(const std::function<void()>& antesDaTrava)
{
    db::DataSet& n = *NotaMed;
    if (!n.active() || n.isEmpty())
        return;
    const bool travada = n.field(QStringLiteral("IMPRESSO")).asString() == QLatin1String("S");
    // The user parameter set to "S" lifts the date check and the first lock check, but not the
    // author check or the last lock check.
    const bool liberado =
        BuscaParametroUsuario(QStringLiteral("LiberaAcessoTtPresc"), QStringLiteral("NADA")).trimmed() ==
        QLatin1String("S");
    if (!liberado) {
        // The comparison is with today's midnight: a prescription from 00:00 today may still be
        // changed, one from 23:59 yesterday may not.
        if (n.field(QStringLiteral("DATAHORA")).asDateTime() < QDateTime(Agora().date(), QTime(0, 0)))
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossivel alterar Prescrição c/ data\ranterior a de hoje. "
                                                          "Por favor realize\ruma cópia."));
        // The callback may be unset, so it is tested before it is called; unset counts as the
        // column not being selected. When it is selected, the refusal is left to the final lock
        // check, after the caller's step.
        if (travada && !(ColunaSuspensoSelecionada && ColunaSuspensoSelecionada()))
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossível modificar. Prescrição após travamento. "));
    }
    if (n.field(QStringLiteral("USER1")).asInteger() != dados_.UsuarioLogado())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossivel alterar Prescrição feita por outro usuário.\rPor "
                                                      "favor realize uma cópia."));
    // Runs once the date and author are accepted but before the final lock check, so its effects
    // remain even when that check then refuses.
    if (antesDaTrava)
        antesDaTrava();
    // This member lets a locked prescription through. Unless it is set, the lock holds even for a
    // user with the parameter.
    if (deixa)
        return;
    if (travada)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossível modificar. Prescrição após travamento.\rSe precisar "
                                                      "suspender, utilize botão direito sobre o item"));
}

// Warns when an attendance of type 3 has lasted longer than its authorised plus requested days. It
// only informs and does not stop the caller. Prescriptions marked INTERCORRENCIA are passed over.
void TCad_NotaMed::AvisoProrrogacao()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty() || cps1.field(QStringLiteral("CODIGOPLA")).asInteger() != 3 ||
        NotaMed->field(QStringLiteral("INTERCORRENCIA")).asString() == QLatin1String("S"))
        return;
    db::DataSet& conv = *dados_.Convenio;
    const QVariant convenio = cps1.field(QStringLiteral("CONVENIO")).value();
    if (!conv.active())
        conv.open();
    // Agreements whose FROMCONVENIO is 10 get no warning. One that is not found does not count as
    // exempt, and the calculation goes on.
    if (conv.locate(QStringLiteral("CONVENIO"), convenio) &&
        conv.field(QStringLiteral("FROMCONVENIO")).asInteger() == 10)
        return;
    // An attendance without extension requests has no rows to add up; COALESCE turns the null sum
    // into 0.
    const int E = db::scalar(*dados_.conexoes().Fatura,
                             QStringLiteral("SELECT COALESCE(SUM(DIARIAS), 0) FROM PRORROGACAO WHERE CODIGOCPS = :C"),
                             {{QStringLiteral("C"), cps1.field(QStringLiteral("CODIGOCPS")).value()}},
                             dados_.conexoes().TransFatura)
                      .toInt();
    const int A = cps1.field(QStringLiteral("DIARIA")).asInteger();
    // Whole calendar days are counted, so the starting day itself is 0 and the following day is 1.
    const int D = int(cps1.field(QStringLiteral("A_DATAFAT")).asDate().daysTo(Agora().date()));
    // Equality is still covered: with 5 authorised and 3 requested, day 8 passes in silence and
    // day 9 brings the warning.
    if (A + E >= D)
        return;
    ui::Dialogs::warning(QStringLiteral("Atenção!!! O Internamento tem %1 dias autorizados inicialmente\re %2 "
                                        "solicitados de prorrogação, num total de %3 dias atorizados\rinicialmente+"
                                        "prorrogados, porém o paciente tem %4 dias internados. \rFavor preenche a "
                                        "solicitação de prorrogação do internamento")
                             .arg(A)
                             .arg(E)
                             .arg(A + E)
                             .arg(D));
}
