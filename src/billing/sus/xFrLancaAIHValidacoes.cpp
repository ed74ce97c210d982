// The checks each AIH column runs when a value is written to it, by the user, by the
// insertion or by the import, and the columns they fill in turn.
#include "billing/sus/xFrLancaAIH.h"

#include <QLabel>

#include "core/xRotinasDocumentos.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {

// A bare message box (the system shows some refusals without a type).
constexpr ui::MessageKind kSimples = ui::Information;

QString texto(const db::Field& f)
{
    return f.asString();
}

}  // namespace

// Attaches the handlers to the fields of the AIH dataset, so the fields must exist when it is
// called. Checks go in onValidate, effects on other columns in onChange, and the translation of
// code lists in the text handlers.
void TFrLancaAIH::LigaValidacoes()
{
    auto campo = [this](const char* nome) -> db::Field& { return CPSSUSAIH->field(QString::fromLatin1(nome)); };
    // Runs a query that returns one value inside the TransFatura transaction. Handlers capture
    // this helper by value, because they outlive the method; a capture by reference would dangle.
    auto banco = [this](const QString& sql, const QVariantMap& valores) {
        return db::scalar(*dados_.conexoes().Fatura, sql, valores, dados_.conexoes().TransFatura);
    };

    // An empty number is accepted, so an AIH can exist before its number is known; otherwise the
    // text must have exactly 13 characters.
    campo("AIH_NUM_AIH").onValidate = [](db::Field& f) {
        const QString v = texto(f);
        if (!v.isEmpty() && v.size() != 13)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Número de digitos da AIH deve ser=13 digitos"));
    };
    campo("AIH_IDENT").onValidate = [](db::Field& f) {
        // Both the one-digit and the two-digit form of each type are accepted, as the value may
        // come from the list or from another source. An empty text is not in the list and is
        // refused.
        static const QStringList aceitos{"1", "5", "01", "05"};
        if (!aceitos.contains(texto(f)))
            ui::Dialogs::refuse(kSimples, QStringLiteral("Só é permitido 01 ou 05"));
    };
    campo("AIH_APRES").onValidate = [](db::Field& f) {
        const QString v = texto(f);
        // The presentation is the month followed by the year: "032024" splits into "03" and
        // "2024". The comparisons are between strings, which works because both sides have a fixed
        // width. An empty value is refused, as it sorts before "01".
        const QString mes = v.left(2);
        if (mes < QLatin1String("01") || mes > QLatin1String("12"))
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Permitido para o mês apenas de 01 até 12"));
        const QString ano = v.mid(2, 4);
        if (ano < QLatin1String("2012") || ano > QLatin1String("2050"))
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Permitido para o ano de 2012 até 2050"));
    };
    campo("AIH_DT_SAI").onValidate = [this](db::Field& f) {
        // The time of day is dropped, so a discharge at any hour of the attendance's last day is
        // accepted. An empty or invalid date leaves the check at once.
        const QDate alta = f.value().toDateTime().date();
        if (!alta.isValid())
            return;
        const Atendimento a = AtendimentoAtual();
        // The limit applies only when the attendance already has a discharge date; while the
        // patient is still admitted there is nothing to compare with.
        if (a.dataSaida.isValid() && alta > a.dataSaida.date())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Data da Alta da AIH não pode ser superior data da Alta Internação"));
        if (a.dataFat.isValid() && a.dataFat.date() > alta)
            ui::Dialogs::refuse(ui::Error,
                                QStringLiteral("Data da Alta da AIH não pode ser superior data da Internação da AIH"));
    };
    // The three professional CPFs share one check. Blank passes, which lets the record be filled
    // in any order, and surrounding spaces are ignored.
    for (const char* cpf : {"AIH_DOC_MED_SOLIC", "AIH_DOC_MED_RESP", "AIH_DOC_MED_AUTORIZADOR"}) {
        campo(cpf).onValidate = [](db::Field& f) {
            const QString v = texto(f).trimmed();
            if (!v.isEmpty() && !ValidaCPF(v))
                ui::Dialogs::refuse(ui::Warning, QStringLiteral("Número de C.P.F. Invalido."));
        };
    }
    campo("AIH_CNPJ_EMPR").onValidate = [](db::Field& f) {
        const QString v = texto(f).trimmed();
        if (v.isEmpty())
            return;
        // The length is tested first so that a number typed with dots, slash or hyphen gets the
        // message about punctuation rather than the one about an invalid number.
        if (v.size() != 14)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("        A T E N Ç Ã O      Deve-se Digitar CNPJ\r"
                                                          "Valido, sem ., / ou - "));
        if (!ValidaCNPJ(v))
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Número de C.N.P.J. Invalido."));
    };
    campo("AIH_PAC_CNS").onValidate = [this](db::Field& f) { ValidaCNS(f); };
    campo("AIH_PAC_CEP").onValidate = [banco](db::Field& f) {
        const QString v = texto(f);
        if (v.isEmpty())
            return;
        // Here a row found means refusal: the table lists blocked codes. The municipality check
        // below works the other way round and refuses when no row is found.
        if (!banco(QStringLiteral("SELECT FIRST 1 1 FROM CEPBLOQUEADO WHERE CEP = :C"), {{QStringLiteral("C"), v}}).isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("C.E.P. Bloqueado para uso"));
    };
    campo("AIH_PAC_MUNICIPIO").onValidate = [this, banco](db::Field& f) {
        // The list is reloaded first so that the search further down runs over the municipalities
        // of the record's current state. An import skips both steps but still checks the code
        // against the table.
        if (!importando_)
            RecarregaMunicipios();
        if (banco(QStringLiteral("SELECT FIRST 1 1 FROM CADMUN WHERE MUNCOD = :M"), {{QStringLiteral("M"), texto(f)}})
                .isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Codigo IBGE não Encontrado"));
        if (Municipio->active() && !importando_)
            Municipio->locate(QStringLiteral("MUNCOD"), texto(f));
    };
    campo("AIH_PAC_NACIO").onValidate = [this, banco](db::Field& f) {
        const QString v = texto(f);
        if (v.isEmpty())
            return;
        bool numero = false;
        // A text that is not a number leaves the flag false, the query is not run, and the null
        // result leads to the same refusal as an unknown code.
        const int codigo = v.trimmed().toInt(&numero);
        // COALESCE turns a missing name into an empty string, so a null result can only mean that
        // no row has this code.
        const QVariant nome = numero ? banco(QStringLiteral("SELECT FIRST 1 COALESCE(NOME, '') FROM NACIONALIDADE WHERE CODIGO = :C"),
                                             {{QStringLiteral("C"), codigo}})
                                     : QVariant();
        if (nome.isNull())
            ui::Dialogs::refuse(kSimples, QStringLiteral("Nacionalidade não encontrada!"));
        LabelNacionalidade->setText(nome.toString());
    };
    // The second argument decides whether the diagnosis is also compared with the performed
    // procedure. It is true for these three columns and false for the secondary and associated
    // ones below.
    for (const char* cid : {"AIH_CID_PRI", "AIH_CID_MOR", "AIH_LQ_CID_IND"})
        campo(cid).onValidate = [this](db::Field& f) { ValidaCID(f, true); };
    for (const char* cid : {"AIH_CID_SEC", "AIH_CID_C_ASS"})
        campo(cid).onValidate = [this](db::Field& f) { ValidaCID(f, false); };
    campo("AIH_NEO_MESES").onValidate = [](db::Field& f) {
        const QString v = texto(f).trimmed();
        if (v.isEmpty())
            return;
        // Text that is not a number converts to 0 and is refused with the rest. The accepted
        // values are 4 to 9.
        const int meses = v.toInt();
        if (meses <= 3 || meses > 9)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Valor deve ser > 3 e <= 9"));
    };
    campo("AIH_NEO_PESO").onValidate = [](db::Field& f) {
        if (f.isNull())
            return;
        const int peso = f.asInteger();
        if (peso < 100 || peso > 10000)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Valor deve ser > 100 e < 10000 gr"));
    };
    campo("TRATAMENTO").onValidate = [banco](db::Field& f) {
        if (texto(f).trimmed().isEmpty())
            return;
        // A treatment counts as active when its flag is "S", null or blank, so rows that never had
        // the flag set stay usable.
        if (banco(QStringLiteral("SELECT FIRST 1 1 FROM TRATAMENTO WHERE TRATAMENTO = :T "
                                 "AND (ATIVO = 'S' OR ATIVO IS NULL OR TRIM(ATIVO) = '')"),
                  {{QStringLiteral("T"), f.asInteger()}})
                .isNull())
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Tratamento não Cadastrado!"));
    };
    // Builds a change handler for a given target column. The target is kept as a bare pointer,
    // which is sound for string literals such as those passed below but would dangle for a
    // temporary string.
    auto cpfDoMedico = [this, banco](const char* destino) {
        return [this, banco, destino](db::Field& f) {
            if (texto(f).trimmed().isEmpty())
                return;
            const QString cpf = banco(QStringLiteral("SELECT FIRST 1 A_CPF FROM MEDICOS WHERE A_MEDICOS = :M"),
                                      {{QStringLiteral("M"), f.asInteger()}})
                                    .toString()
                                    .trimmed();
            // When the doctor has no CPF on file, the target keeps what it had. Otherwise the
            // write passes through the target column's own CPF check.
            if (!cpf.isEmpty())
                CPSSUSAIH->field(QString::fromLatin1(destino)).setValue(cpf);
        };
    };
    campo("MED1").onChange = cpfDoMedico("AIH_DOC_MED_SOLIC");
    campo("MED2").onChange = cpfDoMedico("AIH_DOC_MED_RESP");
    campo("AIH_PROC_SOLIC").onChange = [this](db::Field& f) { ProcSolicitadoMudou(f); };
    // A performed procedure that counts as childbirth fills the reason for discharge with "61",
    // replacing any earlier choice. Other procedures leave that column alone.
    campo("AIH_PROC_REA").onChange = [this](db::Field& f) {
        if (aih::ProcedimentoParto(texto(f)))
            CPSSUSAIH->field(QStringLiteral("AIH_MOT_COB")).setValue(QStringLiteral("61"));
    };

    // The code lists: a picked entry keeps its leading characters; a stored code shows its
    // entry. Text given while the record is only browsed is ignored.
    struct Lista {
        // The list is held as a function and called when the handlers are attached. The last
        // member marks numeric columns, which cannot keep the leading zeros of a code and need
        // them restored for display.
        const char* campo;
        const aih::ListaCodigos& (*codigos)();
        bool numero;
    };
    static const Lista listas[] = {
        {"AIH_IDENT", aih::Ident, false},         {"AIH_PAC_SEXO", aih::Sexo, false},
        {"AIH_PAC_RACA_COR", aih::RacaCor, false}, {"AIH_PAC_TIPO_DOC", aih::TipoDoc, true},
        {"AIH_LQ_INSTR", aih::Instrucao, true},   {"AIH_LQ_METODO1", aih::Metodo, true},
        {"AIH_LQ_METODO2", aih::Metodo, true},    {"AIH_LQ_GESTANTE_ALTO_RISCO", aih::AltoRisco, false},
        {"AIH_MUDANCA_PROC", aih::MudancaProc, false}, {"AIH_MODALIDADE", aih::Modalidade, false},
        {"AIH_CAR_INT", aih::CarInt, false},      {"AIH_VINC_PREV", aih::VincPrev, false},
        {"AIH_CLINICA", aih::Clinica, false},     {"AIH_MOT_COB", aih::MotCob, false},
    };
    for (const Lista& l : listas) {
        // The handlers keep a reference to this list, so the functions in the table must return
        // objects that outlive the dataset fields.
        const aih::ListaCodigos& codigos = l.codigos();
        const bool numero = l.numero;
        db::Field& f = campo(l.campo);
        f.onGetText = [&codigos, numero](db::Field& fd, QString& t, bool) {
            QString codigo = fd.asString();
            // Pads a numeric code back to the width used by the list: with a width of 2, a stored
            // 1 becomes "01" and can be matched. A null is not padded, so it is not mistaken for a
            // code.
            if (numero && !fd.isNull())
                codigo = QStringLiteral("%1").arg(fd.asInteger(), codigos.largura, 10, QLatin1Char('0'));
            t = codigos.textoDe(codigo);
        };
        f.onSetText = [&codigos, numero](db::Field& fd, const QString& t) {
            const db::State s = fd.dataSet().state();
            if (s != db::State::Edit && s != db::State::Insert)
                return;
            const QString codigo = codigos.codigoDe(t);
            // No code found in the text stores a null. A numeric column receives "01" as 1, while
            // a text column keeps "01" with its zero.
            if (codigo.isEmpty())
                fd.setValue(QVariant());
            else if (numero)
                fd.setValue(codigo.toInt());
            else
                fd.setValue(codigo);
        };
    }
}

// Checks a value that may be a 15-digit health card or an 11-digit CPF; the length alone decides
// which rule applies. Imports skip it entirely, so no dialog stops the run.
void TFrLancaAIH::ValidaCNS(db::Field& f)
{
    if (importando_)
        return;
    const QString v = texto(f);
    if (v.size() != 15 && v.size() != 11) {
        ui::Dialogs::message(ui::Warning,
                             QStringLiteral("A T E N Ç Ã O \r"
                                            "Tamanho da Matricula deve ser igual a 15 ou 11 digitos.\r"
                                            "a) Não existe máscara para o CNS nem para o Número Provisório.\r"
                                            "O número que aparece no cartão de forma separada (898 0000 0004 3208)\r"
                                            "deverá ser digitado sem as separações.\r"
                                            "b) O 16º número que aparece no Cartão é o número da via do cartão, \r"
                                            "não é deverá ser digitado.\r"
                                            "c) Em breve só poderá ser utilizado o CPF\r"
                                            "FAVOR ATUALIZAR A FICHA DO PACIENTE ANTES DE PROSSEGUIR"));
        // After the message about the length, the write is cancelled unless the attendance's
        // confia is "S". With "S" it goes on to the checks below, which an empty value then
        // passes.
        if (AtendimentoAtual().confia != QLatin1String("S"))
            throw db::Abort();
    }
    const QString t = v.trimmed();
    if (t.isEmpty())
        return;
    // Any length other than 15 is judged as a CPF, including the odd lengths that confia let
    // through.
    if (t.size() == 15) {
        if (!dados_.validaMatricaSUS(t))
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("A T E N Ç Ã O \rNúmero do Cartão de Saúde Invalido"));
    } else if (!ValidaCPF(t)) {
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("A T E N Ç Ã O \rNúmero do C.P.F. Invalido"));
    }
}

// Checks a diagnosis in stages: it must exist, fit the patient's sex and, when asked, fit the
// performed procedure. Outside an edit, or with a blank code, it does nothing.
void TFrLancaAIH::ValidaCID(db::Field& f, bool comProcedimento)
{
    if (!Editando())
        return;
    const QString codigo = texto(f).trimmed();
    if (codigo.isEmpty())
        return;
    db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    // A diagnosis without a restriction comes back as an empty string, so a null is left to mean
    // that the code does not exist.
    st.setSql(QStringLiteral("SELECT FIRST 1 COALESCE(RESTRSEXO, '') FROM CID WHERE CID10 = :C"));
    st.param(QStringLiteral("C")).setValue(codigo);
    const QVariant restricao = st.scalar();
    if (restricao.isNull())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Cid-10 não cadastrado."));
    const Atendimento a = AtendimentoAtual();
    // Restriction "1" is refused for a female patient and "3" for a male one. Other restriction
    // values, or a sex that is neither "F" nor "M", pass.
    if (restricao.toString() == QLatin1String("1") && a.sexo == QLatin1String("F"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("CID-10 Exclusivo para Paciente do Sexo Masculino"));
    if (restricao.toString() == QLatin1String("3") && a.sexo == QLatin1String("M"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("CID-10 Exclusivo para Paciente do Sexo Feminino"));
    if (!comProcedimento)
        return;
    // The rule as users know it: only an attendance of procedure 15010012 outside group 04
    // refuses a diagnosis the performed procedure does not list.
    if (a.grupoSus == QLatin1String("04") || a.principal != QLatin1String("15010012"))
        return;
    const QString rea = CPSSUSAIH->field(QStringLiteral("AIH_PROC_REA")).asString();
    // The table stores the procedure in two parts, so the ten digits are split: "0411010042" gives
    // group "04" and code "11010042". A missing row means the pair is not allowed.
    const QVariant permitido =
        db::scalar(*dados_.conexoes().Fatura,
                   QStringLiteral("SELECT FIRST 1 1 FROM CIDPROC WHERE GRUPOSUS = :G AND CODIGOAMB = :A AND CID10 = :C"),
                   {{QStringLiteral("G"), rea.left(2)}, {QStringLiteral("A"), rea.mid(2, 8)}, {QStringLiteral("C"), codigo}},
                   dados_.conexoes().TransFatura);
    if (permitido.isNull())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("CID não compatível, com procedimento"));
}

// Reacts to a new requested procedure with default counts for childbirth and reminders for
// vasectomy and tubal ligation. The reminders do not refuse anything; the value has already been
// accepted.
void TFrLancaAIH::ProcSolicitadoMudou(db::Field& f)
{
    const QString proc = texto(f).trimmed();
    auto c = [this](const char* n) -> db::Field& { return CPSSUSAIH->field(QString::fromLatin1(n)); };
    auto vazio = [&c](const char* n) { return c(n).isNull() || c(n).asString().isEmpty(); };
    // During an import no reminder interrupts the run; the counts are still set.
    const bool avisa = !importando_;
    if (aih::ProcedimentoParto(proc)) {
        if (avisa)
            ui::Dialogs::information(QStringLiteral("Informe os dados referente ao parto."));
        // An imported line's procedure gives way to none the insertion derived from the
        // attendance: its counts are set whatever that insertion wrote.
        for (const char* n : {"AIH_N_VIVOS", "AIH_QT_SAI_ALTA"}) {
            // For a user, only blank counts are filled, so figures already typed survive a change
            // of procedure. An import overwrites them with "1".
            if (importando_ || c(n).asString().trimmed().isEmpty())
                c(n).setValue(QStringLiteral("1"));
        }
        // This one procedure also needs the number of children. Even during an import it is set
        // only when null, so a given number is kept.
        if (proc == QLatin1String("0411010042") && c("AIH_LQ_QT_FILHOS").isNull())
            c("AIH_LQ_QT_FILHOS").setValue(1);
    } else if (proc == aih::kVasectomia) {
        if (vazio("AIH_LQ_METODO1") && avisa)
            ui::Dialogs::information(QStringLiteral("Preencha o campo \"MET. CONTRACEPTIVO\"."));
    } else if (proc == aih::kLaqueadura) {
        // One reminder covers the four fields a tubal ligation needs, and it appears if at least
        // one of them is empty.
        if ((vazio("AIH_LQ_CID_IND") || vazio("AIH_LQ_METODO1") || vazio("AIH_LQ_METODO2") || vazio("AIH_LQ_QT_FILHOS")) &&
            avisa)
            ui::Dialogs::information(QStringLiteral("Preencha o(s) campo(s) \"CID Laqueadura\", \"Met. Contraceptivo\", "
                                                    "\"Met. Contraceptivo (Laq.)\", \"Quant. Filhos\"."));
    }
}

// Fills the name columns of a row from its procedure and diagnosis codes. It works on the dataset
// passed in, and it leaves at once during an import, which spares up to four queries per row.
void TFrLancaAIH::CalculaCampos(db::DataSet& ds)
{
    if (importando_)
        return;
    auto banco = [this](const QString& sql, const QVariantMap& valores) {
        return db::scalar(*dados_.conexoes().Fatura, sql, valores, dados_.conexoes().TransFatura);
    };
    auto nomeProc = [&](const char* coluna, const char* destino) {
        const QString proc = ds.field(QString::fromLatin1(coluna)).asString();
        const QVariant nome =
            banco(QStringLiteral("SELECT FIRST 1 SUBSTRING(A_NOME FROM 1 FOR 20) FROM SERVICOS WHERE A_CODAMB = :A AND GRUPOSUS = :G"),
                  {{QStringLiteral("A"), proc.mid(2, 8)}, {QStringLiteral("G"), proc.left(2)}});
        // An unknown procedure leaves the name column untouched, whereas the diagnosis helper
        // below always writes and so blanks the name when there is no code.
        if (!nome.isNull())
            ds.field(QString::fromLatin1(destino)).setValue(nome);
    };
    nomeProc("AIH_PROC_SOLIC", "NomeProcSolicitado");
    nomeProc("AIH_PROC_REA", "NomeProcPrincipal");
    auto nomeCid = [&](const char* coluna, const char* destino, int largura) {
        const QString cid = ds.field(QString::fromLatin1(coluna)).asString().trimmed();
        const QVariant nome = cid.isEmpty() ? QVariant()
                                            : banco(QStringLiteral("SELECT FIRST 1 DESCR FROM CID WHERE CID10 = :C"),
                                                    {{QStringLiteral("C"), cid}});
        // A null result becomes an empty string here, and longer descriptions are cut to the given
        // width: 40 characters for the main diagnosis, 20 for the associated one.
        ds.field(QString::fromLatin1(destino)).setValue(nome.toString().left(largura));
    };
    nomeCid("AIH_CID_PRI", "NomeCidPrincipal", 40);
    nomeCid("AIH_CID_C_ASS", "NomeCidSecundario", 20);
}

// Narrows the municipality list to the state of the current record. With no record, or with the
// state blank, the list stays as it was.
void TFrLancaAIH::RecarregaMunicipios()
{
    const QString uf = CPSSUSAIH->active() && !CPSSUSAIH->isEmpty()
                           ? CPSSUSAIH->field(QStringLiteral("AIH_PAC_UF")).asString().trimmed()
                           : QString();
    if (uf.isEmpty())
        return;
    Municipio->close();
    // The state filter is written over line index 3 of the query text, so the layout of that query
    // must not shift. The line comes before the parameter because it is what introduces :UF, and
    // the dataset is closed while its text changes.
    Municipio->sql().setLine(3, QStringLiteral("AND CADUF.UFSIGLA = :UF"));
    Municipio->param(QStringLiteral("UF")).setValue(uf);
    Municipio->open();
}

// Brings the parts of the screen that are not bound to a column in line with the current record:
// the nationality name and the visibility of the panels. It needs the controls built by CriaTelas.
void TFrLancaAIH::MostraRegistro()
{
    if (!CPSSUSAIH->active())
        return;
    const QString nacio = CPSSUSAIH->isEmpty() ? QString() : CPSSUSAIH->field(QStringLiteral("AIH_PAC_NACIO")).asString();
    QString nome;
    // A blank nationality, or a dataset without rows, skips the query and clears the label, so the
    // name of the previous record does not linger.
    if (!nacio.trimmed().isEmpty()) {
        nome = db::scalar(*dados_.conexoes().Fatura, QStringLiteral("SELECT FIRST 1 NOME FROM NACIONALIDADE WHERE CODIGO = :C"),
                          {{QStringLiteral("C"), nacio.trimmed().toInt()}}, dados_.conexoes().TransFatura)
                   .toString();
    }
    LabelNacionalidade->setText(nome);

    // The obstetric and family-planning controls follow the shared patient's sex.
    const QString sexo = dados_.Paciente && dados_.Paciente->active() && !dados_.Paciente->isEmpty()
                             ? dados_.Paciente->field(QStringLiteral("SEXO")).asString()
                             : QString();
    // Only "M" hides the panels. With no patient open, or with the sex not filled in, they stay
    // visible and nothing needed is kept from the user.
    const bool homem = sexo == QLatin1String("M");
    PainelAltoRisco->setVisible(!homem);
    PainelPreNatal->setVisible(!homem);
    GrupoParto->setVisible(!homem);
    PainelCidLaqueadura->setVisible(!homem);
    const Atendimento a = AtendimentoAtual();
    // All three conditions must hold for the second method to be hidden: a male patient, group
    // "04" and main procedure "09040240". For other men the panel remains on screen.
    PainelMetodo2->setVisible(!(homem && a.grupoSus == QLatin1String("04") && a.principal == QLatin1String("09040240")));
}
