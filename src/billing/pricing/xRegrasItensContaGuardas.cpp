// Defaults of a new item, the guards of a sent or locked account, the checks before a
// post or a delete, and the field checks of the procedure items.
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include "data/xAcessos.h"
#include "billing/pricing/xContaGravada.h"
#include "billing/pricing/xGuardasConta.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "billing/pricing/xSemSeguirMestre.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/Currency.h"
#include "core/xParametros.h"

namespace {

// Handlers that run around the insert, edit, post and delete of an account's items, with the
// checks of single fields. Opening an edit or a delete is judged first on the loaded attendance; a
// delete or a post then ends with GuardaContaGravada, which judges the stored account. Insert and
// edit leave a baseline of quantity and value in the shared data module d, and the quantity check
// recomputes VALOR from it. Field writes made inside these handlers run the field checks too, so
// the order in which fields are filled matters.
const QDate kDiaZero(1899, 12, 30);   // times of day are stored on this date

// Both amounts become Currency before the comparison, so money values are compared and not raw
// doubles. The test is strict: equal amounts are not greater.
bool maiorQue(double a, double b)
{
    return util::Currency::fromDouble(a) > util::Currency::fromDouble(b);
}

}  // namespace

// ---------------------------------------------------------------- guards

void TRegrasItensConta::CPS2BeforeEdit(db::DataSet&)
{
    db::DataSet& cps1 = *d.CPS1;
    if (cps1.field(QStringLiteral("FATURA")).asInteger() != 0) {
        conta::AvisaContaEnviada();
        recusa();
    }
    posicionaConvenio();
    conta::VerificaTrava(d, 11, 12);

    // The booking's status comes from d.Marcacao when that dataset holds this very booking,
    // otherwise from the database. The rule differs between the two: a status 4 read from the
    // database refuses on any day, while the loaded booking refuses only after the attendance's
    // date. With A_DATAFAT on 10 March, a loaded booking of status 4 still lets the item be edited
    // on the 10th and refuses it on the 11th.
    const int marcacao = cps1.field(QStringLiteral("MARCACAO")).asInteger();
    db::DataSet& carregada = *d.Marcacao;
    const bool eDaCarregada = carregada.active() && !carregada.isEmpty()
                              && carregada.field(QStringLiteral("NUMERO")).asInteger() == marcacao;
    if (!eDaCarregada) {
        const QVariant status =
            sql_.valor(QStringLiteral("SELECT STATUS FROM MARCACAO WHERE NUMERO = :N"), {{"N", marcacao}});
        // An attendance whose booking has no row, or a null status, passes.
        if (!status.isNull() && status.toInt() == 4) {
            ui::Dialogs::warning(QStringLiteral("Atenção\rNão é possivel modificar aten dimento\rpois o mesmo já se "
                                                "encontra finalizado!"));
            recusa();
        }
    } else if (carregada.field(QStringLiteral("STATUS")).asInteger() == 4
               && QDate::currentDate() > cps1.field(QStringLiteral("A_DATAFAT")).asDate()) {
        ui::Dialogs::warning(QStringLiteral("Atenção\rNão é possivel modificar atendimento\rde datas anteriores!"));
        recusa();
    }
}

void TRegrasItensConta::CPS2BeforeDelete(db::DataSet& ds)
{
    db::DataSet& cps1 = *d.CPS1;
    // The access entry is a denial: TemAcesso answering true blocks the delete. User 1 is not
    // asked for it.
    if (d.UsuarioLogado() != 1
        && TemAcesso(QStringLiteral("Não Deletar itens de Cobrança do CPS"), 0, 0, 0, QStringLiteral("P"))) {
        ui::Dialogs::error(QStringLiteral("Usuário com negação a Exclusão de itens\rde Cobrança! Se quiser permitir que "
                                          "o usuario\rrealize esta operação ir em Controle de Acesso\re retirar o Bloqueio"));
        recusa();
    }
    if (cps1.field(QStringLiteral("FATURA")).asInteger() != 0) {
        ui::Dialogs::information(QStringLiteral("C.P.S. Bloqueado!\rContacte com o Faturamento"));
        recusa();
    }
    posicionaConvenio();
    conta::VerificaTrava(d, 7, 8);
    conta::VerificaAtendimentoFinalizado(d, sql_);
    // The question comes after the refusals above, so the user is not asked to confirm a delete
    // that those would reject.
    if (!ui::Dialogs::confirm(QStringLiteral("Eliminar o Registro?")))
        recusa();
    // This handler also serves the mat/med items of CPS3, whose account key is CODIGOCPS and not
    // CODIGOCPS2. The stored account is read after the user's answer, because it may have been
    // sent or locked while the question stood open.
    const bool matMed = &ds == d.CPS3;
    conta::GuardaContaGravada(*ds.database(), ds.transaction(),
                              ds.field(matMed ? QStringLiteral("CODIGOCPS") : QStringLiteral("CODIGOCPS2")).value(),
                              QStringLiteral("C.P.S. Bloqueado!\rContacte com o Faturamento"), 7, 8);
}

void TRegrasItensConta::CPS2AfterDelete(db::DataSet& ds)
{
    // The commit comes before the rows are read again. Without a TransFatura only the commit is
    // skipped; the reading still happens.
    if (db::Transaction* tr = d.conexoes().TransFatura)
        tr->commitWork();
    // A mat/med item just posted is read as stored, with its product's columns.
    if (&ds == d.CPS3 && ds.active() && !ds.isEmpty())
        ds.refreshRow();
    releAtendimento();
}

// ---------------------------------------------------------------- defaults and stamps

void TRegrasItensConta::CPS2AfterInsert(db::DataSet& ds)
{
    db::DataSet& cps1 = *d.CPS1;
    const auto item = [&](const char* campo) -> db::Field& { return ds.field(QString::fromLatin1(campo)); };
    const auto atendimento = [&](const char* campo) -> db::Field& { return cps1.field(QString::fromLatin1(campo)); };

    // A previous quantity of 0 marks an item with no baseline, so CPS2QUANTIDADEValidate prices it
    // from rw_Valor. Clearing the three here, before any field is filled, keeps the figures of the
    // last edited or inserted item out of this one.
    d.w_QuantAnt = 0;
    d.w_ValorAnt = 0;
    d.rw_Valor = 0;
    item("CODIGOCPS2").setValue(atendimento("CODIGOCPS").value());

    // Which date a new item takes: the attendance's, or today's.
    if (d.xDataLancaProcDiaAmbEme.isEmpty())
        BuscaParametro(QStringLiteral("DataLancaProcDiaAmbEme"), d.xDataLancaProcDiaAmbEme);
    // The user's setting falls back to the company's only when the company's is "S". Otherwise an
    // empty user setting stays empty and is looked up again at the next insert.
    if (d.xDataLancaProcDiaAmbEme2.isEmpty()) {
        d.xDataLancaProcDiaAmbEme2 = BuscaParametroUsuario(QStringLiteral("DataLancaProcDiaAmbEme"));
        if (d.xDataLancaProcDiaAmbEme2.isEmpty() && d.xDataLancaProcDiaAmbEme == QLatin1String("S"))
            d.xDataLancaProcDiaAmbEme2 = QStringLiteral("S");
    }
    // Today's date needs "S" from both settings. With the company at "S" and the user at another
    // value, the item takes the attendance's date, even for type 7, because the type 7 branch
    // requires the company's setting not to be "S".
    const bool empresaHoje = d.xDataLancaProcDiaAmbEme == QLatin1String("S");
    const bool usuarioHoje = d.xDataLancaProcDiaAmbEme2 == QLatin1String("S");
    const QDateTime agora = QDateTime::currentDateTime();
    QVariant data;
    QVariant hora;
    if (empresaHoje && usuarioHoje) {
        data = QDateTime(agora.date(), QTime(0, 0));
        hora = QDateTime(kDiaZero, agora.time());
    } else if (!empresaHoje && atendimento("CODIGOPLA").asString() == QLatin1String("7")) {
        // Type 7 items take the discharge date and time; while there is no discharge yet, they
        // take the current ones.
        if (!atendimento("DATASAIDA").isNull()) {
            data = atendimento("DATASAIDA").value();
            hora = atendimento("HORASAIDA").value();
        } else {
            data = QDateTime(agora.date(), QTime(0, 0));
            hora = QDateTime(kDiaZero, agora.time());
        }
    } else {
        data = atendimento("A_DATAFAT").value();
        hora = atendimento("A_HORA").value();
    }
    // DATA goes in before HORA because CPS2HORAValidate reads DATA to decide whether the time has
    // to be checked.
    item("DATA").setValue(data);
    item("HORA").setValue(hora);
    const QDate escolhida = item("DATA").asDate();
    // Month and year of the date the item actually holds, read back from the field: 5 March 2024
    // gives "032024".
    if (escolhida.isValid())
        item("AIH_APRES").setAsString(escolhida.toString(QStringLiteral("MMyyyy")));
    item("GRUPOSUS").setValue(atendimento("GRUPOSUS").value());

    // The account's first item starts as the attendance's main procedure. A refusal of
    // that code was shown already; the new item stays, without a code.
    const QString principal = atendimento("PRINCIPAL").asString().trimmed();
    if (ds.recordCountUpTo(1) == 0 && !principal.isEmpty()) {
        try {
            item("CODIGOAMB").setAsString(principal);
        } catch (const db::Abort&) {
        }
    }

    item("A_MEDICOS").setValue(atendimento("MEDRESP").value());
    // The quantity follows the code on purpose: its check sets VALOR to quantity times rw_Valor,
    // so rw_Valor must already hold whatever the code's pricing gave.
    item("QUANTIDADE").setAsInteger(1);
    item("GLOSA").setAsFloat(0);
    item("VIA").setAsString(QStringLiteral("0"));

    // USER1, DATA1, IP and VERSAO stamp the creation; CPS2AfterEdit writes its own set of fields,
    // so an edit leaves these as they are.
    item("USER1").setAsInteger(d.UsuarioLogado());
    item("DATA1").setAsDateTime(agora);
    item("IP").setAsString(IPLocal.left(16));
    item("VERSAO").setAsString(VersaoPrograma.left(20));
}

void TRegrasItensConta::CPS2AfterEdit(db::DataSet& ds)
{
    const auto item = [&](const char* campo) -> db::Field& { return ds.field(QString::fromLatin1(campo)); };
    const int quantidade = item("QUANTIDADE").asInteger();
    // The baseline for CPS2QUANTIDADEValidate, taken before the user changes anything. It stays
    // fixed during the edit, however often the quantity changes.
    d.w_QuantAnt = quantidade;
    d.w_ValorAnt = item("VALOR").asFloat();
    // A quantity of 0 has no film per unit.
    d.w_FilmeAnt = quantidade != 0 ? util::Exact(item("A_FILME").asFloat()) / quantidade : util::Exact();
    item("USER2").setAsInteger(d.UsuarioLogado());
    item("DATA2").setAsDateTime(QDateTime::currentDateTime());
    item("IP1").setAsString(IPLocal.left(16));
    item("VERSAO1").setAsString(VersaoPrograma.left(20));
}

void TRegrasItensConta::CPS2BeforePost(db::DataSet& ds)
{
    db::DataSet& cps1 = *d.CPS1;
    // Pending changes of the attendance are stored first, so the account is up to date before the
    // item is written. The semSeguir object covers ds meanwhile, as ds is in the middle of its own
    // insert or edit while its master row is posted.
    if (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert) {
        conta::SemSeguirMestre semSeguir(ds);
        cps1.post();
    }

    // This step can still refuse the item, so it runs before the stored account is locked.
    AjustaParaGravar(ds);

    // What this workstation loaded may have been sent or locked since: the stored account
    // decides, under its lock until the item is written.
    conta::GuardaContaGravada(*ds.database(), ds.transaction(), ds.field(QStringLiteral("CODIGOCPS2")).value(),
                              conta::MensagemContaEnviada(), 11, 12);
}

void TRegrasItensConta::AjustaParaGravar(db::DataSet& ds)
{
    db::DataSet& cps1 = *d.CPS1;
    const QString codigo = ds.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
    // The professional tested here is the attendance's MEDRESP, not the item's. When that one
    // falls outside the range for the code, the item goes to the company's default professional,
    // replacing the one it held. A default of 0 turns this off.
    const int padrao = d.Empresas->field(QStringLiteral("A_MEDICO")).asInteger();
    if (padrao != 0 && !faixaProfissional(cps1.field(QStringLiteral("MEDRESP")).asInteger(), codigo))
        ds.field(QStringLiteral("A_MEDICOS")).setAsInteger(padrao);

    // Read only now, because the lines above may have replaced the professional: the restriction
    // must be tested on the one that will be stored. A null TRAVAPROC or a missing row counts as
    // unrestricted.
    const int medico = ds.field(QStringLiteral("A_MEDICOS")).asInteger();
    const QVariant trava =
        sql_.valor(QStringLiteral("SELECT TRAVAPROC FROM MEDICOS WHERE A_MEDICOS = :M"), {{"M", medico}});
    if (trava.toString() == QLatin1String("S") && !faixaProfissional(medico, codigo)) {
        ui::Dialogs::error(QStringLiteral("O profissional tem restriçao de atendimento para esse procedimento."));
        recusa();
    }

    // A private plan's item in an attendance not yet marked CONFERIDO is glossed in full: a VALOR
    // of 80.00 gives a GLOSA of 80.00. Doing it at post time copies the final value, after all
    // changes of quantity or price.
    if (d.Empresas->field(QStringLiteral("EXPCPSPARTICULAR")).asString() == QLatin1String("S")
        && cps1.field(QStringLiteral("CONFERIDO")).asString() != QLatin1String("S")
        && d.Convenio->field(QStringLiteral("PARTICULAR")).asString() == QLatin1String("S"))
        ds.field(QStringLiteral("GLOSA")).setAsFloat(ds.field(QStringLiteral("VALOR")).asFloat());
}

// ---------------------------------------------------------------- field checks

void TRegrasItensConta::CPS2A_MEDICOSValidate(db::Field& f)
{
    // An item without a professional is caught by the required check at post.
    if (f.isNull())
        return;
    db::DataSet& cps2 = f.dataSet();
    const int medico = f.asInteger();
    const QString lancado = QStringLiteral("\rProcedimento lançado:") + cps2.field(QStringLiteral("GRUPOSUS")).asString()
                            + cps2.field(QStringLiteral("CODIGOAMB")).asString();
    // One lookup answers two questions: no row means an unknown professional, and ATIVO "N" an
    // inactive one. Any other ATIVO, null included, passes.
    const TLinha profissional =
        sql_.linha(QStringLiteral("SELECT A_NOME, ATIVO FROM MEDICOS WHERE A_MEDICOS = :M"), {{"M", medico}});
    if (!profissional.existe()) {
        ui::Dialogs::error(QStringLiteral("Profissional nº ") + QString::number(medico) + QStringLiteral(" não Cadastrado")
                           + lancado);
        recusa();
    }
    if (profissional.texto("ATIVO") == QLatin1String("N")) {
        ui::Dialogs::error(QStringLiteral("Profissional ") + QString::number(medico)
                           + QStringLiteral(" encontra-se Inativo") + lancado);
        recusa();
    }
    // The name is cut to the field's size, or to 70 characters when the field declares none.
    db::Field& nome = cps2.field(QStringLiteral("A_NOME"));
    nome.setAsString(profissional.texto("A_NOME").left(nome.size > 0 ? nome.size : 70));

    const int plano = d.CPS1->field(QStringLiteral("CONVENIO")).asInteger();
    const QString tipo = d.CPS1->field(QStringLiteral("CODIGOPLA")).asString();
    const bool restrito = sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM MEDICOREST WHERE A_MEDICOS = :M "
                                                    "AND CONVENIO = :CONV AND TIPO = :T"),
                                     {{"M", medico}, {"CONV", plano}, {"T", tipo.toInt()}})
                              .existe();
    if (restrito) {
        ui::Dialogs::error(QStringLiteral("Profissional nº ") + QString::number(medico)
                           + QStringLiteral(" não pode realizar esse tipo de atendimento nesse Convênio"));
        // The name was filled in before the restriction was looked up, so it is taken out again
        // before refusing.
        nome.clear();
        recusa();
    }

    const TLinha regra = sql_.linha(
        QStringLiteral("SELECT FIRST 1 AMB, EME FROM DEFPROF4 WHERE A_MEDICOS = :M AND CONVENIO = :CONV"),
        {{"M", medico}, {"CONV", plano}});
    // Without a rule for this professional and plan the item is charged. A rule turns charging off
    // for type 1 when AMB is "S" and for type 2 when EME is "S"; a rule that matches neither
    // leaves COBRAR as it was.
    db::Field& cobrar = cps2.field(QStringLiteral("COBRAR"));
    const int tipoAtend = tipo.toInt();
    if (!regra.existe())
        cobrar.setAsString(QStringLiteral("S"));
    else if ((regra.texto("AMB") == QLatin1String("S") && tipoAtend == 1)
             || (regra.texto("EME") == QLatin1String("S") && tipoAtend == 2))
        cobrar.setAsString(QStringLiteral("N"));
}

void TRegrasItensConta::CPS2QUANTIDADEValidate(db::Field& f)
{
    db::DataSet& cps2 = f.dataSet();
    const int quantidade = f.asInteger();
    // An edited item scales from the fixed baseline, not from the last computed value, so rounding
    // does not pile up. With 3 units at 10.00, changing to 1 gives 3.33 and going back to 3 gives
    // 10.00 again, not 9.99. A new item multiplies the unit price in rw_Valor. An edited item
    // whose old quantity was 0 has nothing to scale from and keeps its VALOR.
    if (d.w_QuantAnt > 0)
        cps2.field(QStringLiteral("VALOR")).setAsFloat(util::Currency::cents(quantidade * d.w_ValorAnt / d.w_QuantAnt).toDouble());
    else if (cps2.state() == db::State::Insert)
        cps2.field(QStringLiteral("VALOR")).setAsFloat(util::Currency::cents(quantidade * d.rw_Valor).toDouble());
}

void TRegrasItensConta::CPS2DATAValidate(db::Field& f)
{
    if (f.isNull())
        return;
    // Only days are compared, and both limits are inclusive: the attendance's own day and the day
    // of discharge are accepted. A limit that is missing is not checked.
    const QDate data = f.asDate();
    const QDate atendimento = d.CPS1->field(QStringLiteral("A_DATAFAT")).asDate();
    if (atendimento.isValid() && data < atendimento) {
        ui::Dialogs::error(QStringLiteral("Data < que a data do Atendimento!"));
        recusa();
    }
    const QDate saida = d.CPS1->field(QStringLiteral("DATASAIDA")).asDate();
    if (saida.isValid() && data > saida) {
        ui::Dialogs::error(QStringLiteral("Não é Permitido o Lançamento no periodo\rcompreendido após a saida do Paciente"));
        recusa();
    }
}

void TRegrasItensConta::CPS2HORAValidate(db::Field& f)
{
    if (f.isNull())
        return;
    db::DataSet& cps2 = f.dataSet();
    // The time matters only on the attendance's first day. For an attendance opened on 10 March at
    // 08:30, an item at 08:00 is refused on the 10th and accepted on the 11th. The check relies on
    // DATA being filled before HORA.
    const QDate atendimento = d.CPS1->field(QStringLiteral("A_DATAFAT")).asDate();
    if (!atendimento.isValid() || cps2.field(QStringLiteral("DATA")).asDate() != atendimento)
        return;
    const QTime inicio = d.CPS1->field(QStringLiteral("A_HORA")).asTime();
    if (inicio.isValid() && f.asTime() < inicio) {
        ui::Dialogs::error(QStringLiteral("Horário < que a Horario do Atendimento!"));
        recusa();
    }
}

void TRegrasItensConta::CPS2ESPECIALIDADEValidate(db::Field& f)
{
    const QString especialidade = f.asString().trimmed();
    if (!d.especialidadeLigada || especialidade.isEmpty())
        return;
    // Brings d.Convenio to this account's plan; TRAVAESP and the plan number used below are read
    // from that row.
    posicionaConvenio();
    // A plan that does not lock specialities only needs the code to exist, under any professional.
    // A locking plan needs two matches: the speciality released for the plan, and held by the
    // item's professional.
    if (d.Convenio->field(QStringLiteral("TRAVAESP")).asString() != QLatin1String("S")) {
        if (!sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM ESPECIALIDADE WHERE CODESP = :E"), {{"E", especialidade}})
                 .existe()) {
            ui::Dialogs::warning(QStringLiteral("Especialidade não Cadastrada\rDúvidas! Consulte o faturamento"));
            recusa();
        }
        return;
    }
    const bool liberada = sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM ESPECCONVENIO WHERE CONVENIO = :CONV "
                                                    "AND ESPECIALIDADE = :E"),
                                     {{"CONV", d.Convenio->field(QStringLiteral("CONVENIO")).asInteger()}, {"E", especialidade}})
                              .existe();
    if (!liberada) {
        ui::Dialogs::warning(QStringLiteral("Especialidade não liberada para esse convenio.\rDúvidas! Consulte o faturamento"));
        recusa();
    }
    // The professional is the one the item holds at this moment, so A_MEDICOS has to be filled
    // before the speciality.
    const bool doProfissional =
        sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM ESPECIALIDADE WHERE CODESP = :E AND A_MEDICOS = :M"),
                   {{"E", especialidade}, {"M", f.dataSet().field(QStringLiteral("A_MEDICOS")).asInteger()}})
            .existe();
    if (!doProfissional) {
        ui::Dialogs::error(QStringLiteral("Especialidade não Cadatrada"));
        recusa();
    }
}

void TRegrasItensConta::CPS2GLOSAValidate(db::Field& f)
{
    // A GLOSA equal to VALOR is allowed, which the full gloss made in AjustaParaGravar depends on.
    if (maiorQue(f.asFloat(), f.dataSet().field(QStringLiteral("VALOR")).asFloat())) {
        ui::Dialogs::error(QStringLiteral("Glosa não pode ser maior\rque o valor do item"));
        recusa();
    }
}

void TRegrasItensConta::CPS2REPRESENTAValidate(db::Field& f)
{
    // The limit is the glossed amount, not the item's value: with VALOR 100.00 and GLOSA 30.00, at
    // most 30.00 can be represented.
    if (maiorQue(f.asFloat(), f.dataSet().field(QStringLiteral("GLOSA")).asFloat())) {
        ui::Dialogs::error(QStringLiteral("Representação não pode ser maior\rque o valor glosado"));
        recusa();
    }
}

void TRegrasItensConta::CPS2SUSTIPOValidate(db::Field& f)
{
    db::DataSet& cps2 = f.dataSet();
    const QString tipo = f.asString();
    db::Field& cnpj = cps2.field(QStringLiteral("SUSCNPJ"));
    // Types 02, 03 and 04 with no document yet take the company's CNPJ.
    const bool empresa = tipo == QLatin1String("02") || tipo == QLatin1String("03") || tipo == QLatin1String("04");
    if (empresa && cnpj.asString().trimmed().isEmpty()) {
        // The document goes in digits only, as the field holds it.
        QString numero = d.Empresas->field(QStringLiteral("CNPJ")).asString();
        numero.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        cnpj.setAsString(numero);
        return;
    }
    // The professional's CPF, also reduced to digits. A missing row or a null CPF becomes an empty
    // string, which leaves SUSCNPJ without a number.
    const QVariant cpf = sql_.valor(QStringLiteral("SELECT A_CPF FROM MEDICOS WHERE A_MEDICOS = :M"),
                                    {{"M", cps2.field(QStringLiteral("A_MEDICOS")).asInteger()}});
    QString numero = cpf.toString();
    numero.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    cnpj.setAsString(numero);
}
