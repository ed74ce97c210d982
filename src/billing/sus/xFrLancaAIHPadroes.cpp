// What a new AIH gets from its attendance, the patient, the bed and the company's
// parameters, in the order the rules expect: each value passes its column's checks.
#include "billing/sus/xFrLancaAIH.h"

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

// A refused value has shown its message; the column stays as it was and the insertion
// goes on with the next one.
void TFrLancaAIH::escreve(const char* campo, const QVariant& valor)
{
    // Only db::Abort is swallowed. An exception of an unrelated type still leaves the method and
    // interrupts the insertion.
    try {
        CPSSUSAIH->field(QString::fromLatin1(campo)).setValue(valor);
    } catch (const db::Abort&) {
    }
}

// The bed the attendance occupies today, as its short name.
QString TFrLancaAIH::LeitoDeHoje(int codigocps)
{
    // An import reads the whole day's occupation once and answers later lines from memory. The
    // optional tells "not loaded yet" from "loaded but empty", so a day without occupied beds is
    // not queried again for each line.
    if (importando_ && !leitosDoDia_) {
        QHash<int, QString> leitos;
        db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
        st.setSql(QStringLiteral("SELECT O.CODIGOCPS, L.RESUMO FROM OCUPLEITO2020(CURRENT_DATE, 'S') O "
                                 "LEFT JOIN LEITOS L ON (L.LEITO = O.CODLEITO)"));
        st.execute();
        // The first row of an attendance wins: if it comes back with "12A" and then "14", "12A" is
        // kept. Names are trimmed and cut to four characters, as in the single lookup below.
        while (st.next())
            if (const int c = st.value(0).toInt(); !leitos.contains(c))
                leitos.insert(c, st.value(1).toString().trimmed().left(4));
        leitosDoDia_ = std::move(leitos);
    }
    // An attendance without a bed gives an empty text.
    if (importando_)
        return leitosDoDia_->value(codigocps);
    LeitoPac->close();
    LeitoPac->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    LeitoPac->open();
    // The row is read after this commit, so the method relies on LeitoPac keeping its rows past
    // it. The transaction is the one the frame's other statements use.
    dados_.conexoes().TransFatura->commitWork();
    return LeitoPac->isEmpty() ? QString() : LeitoPac->field(QStringLiteral("RESUMO")).asString().trimmed().left(4);
}

// Fills a row already in insertion. The order matters: company parameters and attendance values
// come first, then the patient's data, and last the fallbacks that look at which columns are still
// empty. Values sent through escreve may be refused one by one without stopping the rest.
void TFrLancaAIH::PreencheInclusao(const Atendimento& a)
{
    db::DataSet& aih = *CPSSUSAIH;
    auto campo = [&aih](const char* n) -> db::Field& { return aih.field(QString::fromLatin1(n)); };

    // The number starts out built from the attendance code; an import then replaces it with the
    // number on the line.
    escreve("AIH_NUM_AIH", FormataNumeroZeros(13, a.codigocps));
    // The user, time, address and program version are written directly, so a refusal here is not
    // swallowed as it is in escreve.
    campo("USER1").setValue(dados_.UsuarioLogado());
    campo("DATA1").setValue(QDateTime::currentDateTime());
    campo("IP1").setValue(IPLocal);
    campo("VERSAO1").setValue(VersaoPrograma);
    escreve("AIH_MODALIDADE", QStringLiteral("02"));
    if (const QString clinica = aih::ClinicaDoTipo(a.tipoAtend1); !clinica.isEmpty())
        escreve("AIH_CLINICA", clinica);
    // Only origin "2" gives "02"; any other value, an empty one included, gives "01".
    escreve("AIH_CAR_INT", a.origem == QLatin1String("2") ? QStringLiteral("02") : QStringLiteral("01"));
    if (!a.tipoAltaTiss.isEmpty())
        escreve("AIH_MOT_COB", a.tipoAltaTiss);

    struct Profissional {
        const char* parametro;
        const char* campo;
    };
    // An empty parameter leaves its column alone; for the responsible professional, the attendance
    // doctor's CPF can fill it further down. The refusal is caught here and not in escreve so that
    // the message can name the wrong parameter.
    for (const Profissional& p : {Profissional{"ProfissionalAutorizador", "AIH_DOC_MED_AUTORIZADOR"},
                                  Profissional{"ProfissionalResponsavel", "AIH_DOC_MED_RESP"}}) {
        const QString cpf = ValorParametro(p.parametro);
        if (cpf.isEmpty())
            continue;
        try {
            campo(p.campo).setValue(cpf);
        } catch (const db::Abort&) {
            ui::Dialogs::information(
                QStringLiteral("O parametro %1 no cadastro da empresa está configurado errado. Favor corrigir")
                    .arg(QString::fromLatin1(p.parametro)));
        }
    }

    escreve("CODIGOCPS", a.codigocps);
    escreve("AIH_DT_INT", a.dataFat);
    // A patient still in the hospital has no discharge date, and the column is then left
    // untouched.
    if (a.dataSaida.isValid())
        escreve("AIH_DT_SAI", a.dataSaida);
    escreve("AIH_SIT", QStringLiteral("0"));
    // Group and code are joined into the full procedure, "04" and "11010034" giving "0411010034".
    // Requested and performed procedures start out equal.
    escreve("AIH_PROC_SOLIC", a.grupoSus + a.principal);
    escreve("AIH_PROC_REA", a.grupoSus + a.principal);
    if (!a.cid.isEmpty())
        escreve("AIH_CID_PRI", a.cid);
    // Without an authorization date the issue date falls back to the attendance date.
    escreve("AIH_DT_EMISS", a.dataAutoriza.isValid() ? a.dataAutoriza : a.dataFat);
    escreve("AIH_IDENT", QStringLiteral("01"));
    escreve("AIH_MUDANCA_PROC", QStringLiteral("2"));

    // The current secondary diagnosis of the attendance.
    db::Statement cid(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    // On screen the diagnosis comes from the current row of the open CPS5 dataset. During an
    // import that dataset does not belong to the line's attendance, so the diagnosis is queried by
    // attendance code instead.
    if (!atendimentoImportado_ && dados_.CPS5 && dados_.CPS5->active() && !dados_.CPS5->isEmpty()) {
        const QString c = dados_.CPS5->field(QStringLiteral("CID10")).asString();
        if (!c.isEmpty())
            escreve("AIH_CID_SEC", c);
    } else if (atendimentoImportado_) {
        // The comparison with an empty text also leaves out null diagnoses; of the rest, the one
        // with the lowest SEQUENCIA is taken.
        cid.setSql(QStringLiteral("SELECT FIRST 1 CID10 FROM CPS5 WHERE CODIGOCPS = :C AND CID10 <> '' ORDER BY SEQUENCIA"));
        cid.param(QStringLiteral("C")).setValue(a.codigocps);
        if (const QVariant c = cid.scalar(); !c.isNull())
            escreve("AIH_CID_SEC", c);
    }

    // Written before PreenchePaciente, which may replace this short name with the bed's registered
    // number.
    escreve("AIH_LEITO", LeitoDeHoje(a.codigocps));

    PreenchePaciente(a);

    if (campo("AIH_NOME_RESP").asString().isEmpty()) {
        db::Statement pac(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
        pac.setSql(QStringLiteral("SELECT MAE, NASC, SEGURADO FROM PACIENTE WHERE CODIGOPAC = :P"));
        pac.param(QStringLiteral("P")).setValue(a.codigopac);
        pac.execute();
        QString mae, segurado;
        QDate nasc;
        // If the patient is not found, the three values stay empty and the choice below falls to
        // the attendance's own responsible person or to the fixed text.
        if (pac.next()) {
            mae = pac.value(0).toString().trimmed();
            nasc = pac.value(1).toDateTime().date();
            segurado = pac.value(2).toString().trimmed();
            pac.close();
        }
        QString responsavel;
        // Age is counted at the attendance date, not today: a patient born in June 2010 and
        // attended in March 2026 is 15, so the mother is named. Otherwise the attendance's
        // responsible person comes first, then SEGURADO, then the fixed text.
        if (IdadeAnos(a.dataFat.date(), nasc) < 18 && !mae.isEmpty())
            responsavel = mae;
        else if (!a.responsavel.trimmed().isEmpty())
            responsavel = a.responsavel.trimmed();
        else if (!segurado.isEmpty())
            responsavel = segurado;
        else
            responsavel = QStringLiteral("NAO INFORMADO");
        escreve("AIH_NOME_RESP", responsavel);
    }
    if (campo("AIH_DOC_MED_RESP").asString().isEmpty() && !a.cpfMedico.isEmpty())
        escreve("AIH_DOC_MED_RESP", a.cpfMedico);
    // Both the CRM number and the state are needed, because the same number can exist in more than
    // one state.
    if (!a.solCremeb.isEmpty() && !a.ufCremebSol.isEmpty()) {
        const QVariant cpf = db::scalar(
            *dados_.conexoes().Fatura, QStringLiteral("SELECT FIRST 1 CPF FROM MEDICOSOLICITANTE WHERE CRM = :C AND UF = :U"),
            {{QStringLiteral("C"), a.solCremeb.trimmed()}, {QStringLiteral("U"), a.ufCremebSol.trimmed()}},
            dados_.conexoes().TransFatura);
        if (!cpf.isNull())
            escreve("AIH_DOC_MED_SOLIC", cpf);
    }

    // Read back from the column and not from the attendance, so the test sees the value the row
    // really holds.
    const bool parto = aih::ProcedimentoParto(campo("AIH_PROC_SOLIC").asString());
    // Despite its name this holds "1" only for a delivery and "0" otherwise; it fills both the
    // live births and the AIH_QT_SAI_ALTA count.
    const QString um = parto ? QStringLiteral("1") : QStringLiteral("0");
    escreve("AIH_N_VIVOS", um);
    escreve("AIH_QT_SAI_ALTA", um);
    escreve("AIH_N_MORTOS", QStringLiteral("0"));
    escreve("AIH_QT_SAI_TRANSF", QStringLiteral("0"));
    escreve("AIH_QT_SAI_OBITO", QStringLiteral("0"));
    escreve("AIH_PAC_NACIO", QStringLiteral("010"));
}

// Copies the patient's record into the row, cutting texts to a fixed length. If the patient is not
// found it returns at once, so the ward and bed columns further down are not filled either.
void TFrLancaAIH::PreenchePaciente(const Atendimento& a)
{
    db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT CODIGOPAC, A_NOME, SEGURADO, NASC, BAIRRO, UF, CIDADE, CEP, SEXO, MAE, TELEFONE, "
                             "CELULAR, TELEFONE3, COR, NUMERO, COMPLEMENTO, MATRICULA, ENDERECO, IDENTIDADE, A_CPF, "
                             "CERTIDAONASC FROM PACIENTE WHERE CODIGOPAC = :P"));
    st.param(QStringLiteral("P")).setValue(a.codigopac);
    st.execute();
    if (!st.next())
        return;
    QVariantMap p;
    // The values are copied by name so the statement can be closed before the other queries run. A
    // name used below but absent from this list would read as an empty text without any error, so
    // list and SELECT must change together.
    for (const char* c : {"CODIGOPAC", "A_NOME", "SEGURADO", "NASC", "BAIRRO", "UF", "CIDADE", "CEP", "SEXO", "MAE",
                          "TELEFONE", "CELULAR", "TELEFONE3", "COR", "NUMERO", "COMPLEMENTO", "MATRICULA", "ENDERECO",
                          "IDENTIDADE", "A_CPF", "CERTIDAONASC"})
        p.insert(QString::fromLatin1(c), st.value(QString::fromLatin1(c)));
    st.close();
    auto s = [&p](const char* c) { return p.value(QString::fromLatin1(c)).toString(); };

    escreve("AIH_PAC_COD_LOGR", aih::CodigoLogradouro(s("ENDERECO")));
    escreve("AIH_PRONT", FormataNumeroZeros(15, p.value(QStringLiteral("CODIGOPAC")).toDouble()));
    escreve("AIH_PAC_NOME", s("A_NOME").left(70));
    escreve("AIH_PAC_DT_NASC", p.value(QStringLiteral("NASC")));
    escreve("AIH_PAC_BAIRRO", s("BAIRRO").left(30));
    escreve("AIH_PAC_LOGR", s("ENDERECO").left(50));
    escreve("AIH_PAC_UF", s("UF").left(2));
    // Caught here and not in escreve so that a refused CEP also brings up its own message.
    try {
        CPSSUSAIH->field(QStringLiteral("AIH_PAC_CEP")).setValue(s("CEP").trimmed().left(8));
    } catch (const db::Abort&) {
        ui::Dialogs::information(QStringLiteral("PROBLEMAS COM BD DO CEP"));
    }
    escreve("AIH_PAC_SEXO", s("SEXO").left(1));
    escreve("AIH_PAC_NOME_MAE", s("MAE").trimmed().left(70));
    QString telefone;
    // The first number that is not blank wins: with TELEFONE blank and CELULAR filled, CELULAR is
    // used and TELEFONE3 is not looked at.
    for (const char* t : {"TELEFONE", "CELULAR", "TELEFONE3"}) {
        if (!s(t).trimmed().isEmpty()) {
            telefone = s(t).trimmed();
            break;
        }
    }
    escreve("AIH_PAC_TELEFONE", telefone.left(30));
    escreve("AIH_PAC_NUMERO", s("NUMERO").trimmed().left(7));
    escreve("AIH_PAC_COMPL", s("COMPLEMENTO").left(15).trimmed());
    // City names repeat between states, so the search needs both. The city is put in capitals to
    // match MUNNOMEX; without a match the column is left for the user to fill, for example through
    // BuscaMunicipio.
    if (!s("CIDADE").isEmpty() && !s("UF").isEmpty()) {
        const QString municipio =
            db::scalar(*dados_.conexoes().Fatura,
                       QStringLiteral("SELECT FIRST 1 CADMUN.MUNCOD FROM CADMUN JOIN CADUF ON (CADUF.UFCOD = CADMUN.UFCOD) "
                                      "WHERE CADUF.UFSIGLA = :UF AND CADMUN.MUNNOMEX = :NOME"),
                       {{QStringLiteral("UF"), s("UF").left(2)}, {QStringLiteral("NOME"), s("CIDADE").toUpper()}},
                       dados_.conexoes().TransFatura)
                .toString();
        if (!municipio.trimmed().isEmpty())
            escreve("AIH_PAC_MUNICIPIO", municipio.trimmed().left(6));
    }

    // The bed's number as the regulation knows it.
    escreve("AIH_ENFER", a.ala == 0 ? QVariant() : QVariant(QString::number(a.ala).left(4)));
    if (a.leito != 0) {
        db::Statement leito(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
        leito.setSql(QStringLiteral("SELECT NUMERO FROM LEITOS WHERE LEITO = :L"));
        leito.param(QStringLiteral("L")).setValue(a.leito);
        leito.execute();
        if (leito.next()) {
            const QString numero = leito.value(0).toString().trimmed();
            leito.close();
            // The registered number replaces the short name from LeitoDeHoje, which stays if the
            // number is blank. The reminder to register it is left out during an import, where it
            // would hold up the lines.
            if (!numero.isEmpty())
                escreve("AIH_LEITO", numero.left(4));
            else if (!importando_)
                ui::Dialogs::information(QStringLiteral("Por favor preencher o campo \"Número\" no cadastro do leito!\r"
                                                        "Que é equivalente ao número do leito na Regulação."));
        }
    }

    // Null, not merely empty, is the sign that no code was found for the colour; the column is
    // then left alone.
    if (const QString raca = aih::CodigoRacaCor(s("COR")); !raca.isNull())
        escreve("AIH_PAC_RACA_COR", raca);
    escreve("AIH_ORG_EMISSOR", ValorParametro("OrgaoEmissorSUS").left(10));
    // The first document that is filled decides both number and type: the identity card gives type
    // 2, the birth certificate type 6. With neither, eleven blanks go in with type 5.
    if (!s("IDENTIDADE").trimmed().isEmpty()) {
        escreve("AIH_PAC_DOC", s("IDENTIDADE").left(11).trimmed());
        escreve("AIH_PAC_TIPO_DOC", 2);
    } else if (!s("CERTIDAONASC").trimmed().isEmpty()) {
        escreve("AIH_PAC_DOC", s("CERTIDAONASC").left(32).trimmed());
        escreve("AIH_PAC_TIPO_DOC", 6);
    } else {
        escreve("AIH_PAC_DOC", QString(11, QLatin1Char(' ')));
        escreve("AIH_PAC_TIPO_DOC", 5);
    }
    // The CPF is preferred, then the first 15 characters of MATRICULA. With neither, AIH_COD_AUT2
    // gets "002", the value AntesDePostar requires before it lets an empty AIH_PAC_CNS pass.
    if (!s("A_CPF").trimmed().isEmpty())
        escreve("AIH_PAC_CNS", s("A_CPF").trimmed());
    else if (!s("MATRICULA").trimmed().isEmpty())
        escreve("AIH_PAC_CNS", s("MATRICULA").left(15).trimmed());
    else
        escreve("AIH_COD_AUT2", QStringLiteral("002"));
}
