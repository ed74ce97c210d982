// The checks before an AIH is saved: the "Salvar" button's own, then the whole record's
// just before every post, then the columns a post requires.
#include "billing/sus/xFrLancaAIH.h"

#include <QLabel>
#include <utility>
#include <QTabWidget>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Messages.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"

namespace {

// The columns a post requires; the import lets three of them go (see the import).
const char* const kObrigatorios[] = {
    "AIH_NUM_AIH",  "CODIGOCPS",     "AIH_IDENT",       "AIH_APRES",        "AIH_ORG_EMISSOR", "AIH_PRONT",
    "AIH_DT_INT",   "AIH_DT_SAI",    "AIH_SIT",         "AIH_PROC_SOLIC",   "AIH_PROC_REA",    "AIH_MOT_COB",
    "AIH_PAC_NOME", "AIH_PAC_DT_NASC", "AIH_PAC_SEXO",  "AIH_NOME_RESP",    "AIH_PAC_NACIO",   "AIH_PAC_RACA_COR",
    "AIH_PAC_COD_LOGR", "AIH_PAC_LOGR", "AIH_PAC_CEP",  "AIH_PAC_MUNICIPIO", "AIH_PAC_UF",
};

}  // namespace

// Runs the checks that belong to the button alone, then posts, which brings in AntesDePostar and
// DepoisDePostar. It does nothing when the AIH is not being edited.
void TFrLancaAIH::BotaoSalvarClick()
{
    db::DataSet& aih = *CPSSUSAIH;
    if (!Editando())
        return;
    const QString principal = aih.field(QStringLiteral("AIH_CID_PRI")).asString();
    // Only a reminder: with a main diagnosis beginning with S or T and no associated cause, the
    // message appears and saving goes on.
    if ((principal.startsWith(QLatin1Char('S')) || principal.startsWith(QLatin1Char('T'))) &&
        aih.field(QStringLiteral("AIH_CID_C_ASS")).asString().trimmed().isEmpty())
        ui::Dialogs::information(QStringLiteral("Informe o CID sencundário"));
    // The duplicate check is for new records, and only while ValidaAIH is on. Rows are grouped by
    // attendance with the largest count first: a number used twice under 501 and once under 502
    // reports 501. The return leaves the record in insertion, so the user can correct the number.
    if (aih.state() == db::State::Insert && ValidaAIH) {
        db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
        st.setSql(QStringLiteral("SELECT CODIGOCPS, COUNT(*) FROM CPSSUSAIH WHERE AIH_NUM_AIH = :N "
                                 "GROUP BY CODIGOCPS ORDER BY 2 DESC"));
        st.param(QStringLiteral("N")).setValue(aih.field(QStringLiteral("AIH_NUM_AIH")).asString());
        st.execute();
        if (st.next() && st.value(1).toInt() > 0) {
            const QString outro = st.value(0).toString();
            st.close();
            ui::Dialogs::information(QStringLiteral("Número AIH já existente, Código de Atendimento: ") + outro);
            return;
        }
    }
    aih.post();
    // Reached only if the post raised no exception, so the count on the label includes the saved
    // record.
    LabelNumAIHs->setText(QStringLiteral("nº AIHs: %1").arg(aih.recordCount()));
}

// Goes from the checks meant for the user to the required columns, and last notes the
// associated-causes diagnosis for DepoisDePostar. Each check reads the values as they stand in the
// row about to be posted.
void TFrLancaAIH::AntesDePostar(db::DataSet& ds)
{
    auto c = [&ds](const char* n) -> db::Field& { return ds.field(QString::fromLatin1(n)); };
    // Empty means no value at all: a value of blanks passes, as users have always seen it.
    auto vazio = [&c](const char* n) { return c(n).isNull() || c(n).asString().isEmpty(); };
    auto para = [](ui::MessageKind kind, const QString& texto) { ui::Dialogs::refuse(kind, texto); };

    // An import skips this whole block, since nobody is there to correct single fields; for its
    // rows only the required columns below are checked.
    if (!importando_) {
        const QString solicitado = c("AIH_PROC_SOLIC").asString();
        // The whole code is compared, so the column must hold exactly the constant, with its group
        // in front.
        const bool vasectomia = solicitado == aih::kVasectomia;
        const bool laqueadura = solicitado == aih::kLaqueadura;
        if (vasectomia && vazio("AIH_LQ_METODO1"))
            para(ui::Information,
                 QStringLiteral("Para VASECTOMIA é obrigatório o preenchimento do campo \"MET. CONTRACEPTIVO\"."));
        // This check shows its message and raises db::Abort itself, because in between it brings
        // the user to the missing field. The page is changed before the focus, so that the field
        // is visible when it receives it.
        if (vasectomia && vazio("AIH_LQ_QT_FILHOS")) {
            ui::Dialogs::information(
                QStringLiteral("Para VASECTOMIA é obrigatório o preenchimento do campo \"Quant. de Filhos\"."));
            PageControlIAH->setCurrentWidget(TabInternacao);
            EdQtFilhos->setFocus();
            throw db::Abort();
        }
        // A tubal ligation needs four columns filled: the diagnosis, two contraceptive methods and
        // the number of children. A vasectomy needs only the first method and the number of
        // children.
        if (laqueadura && vazio("AIH_LQ_CID_IND"))
            para(ui::Information,
                 QStringLiteral("Para LAQUEADURA TUBARIA é obrigatório o preenchimento do campo CID Laqueadura"));
        if (laqueadura && vazio("AIH_LQ_METODO1"))
            para(ui::Information,
                 QStringLiteral("Para LAQUEADURA TUBARIA é obrigatório o preenchimento do campo Met. Contraceptivo"));
        if (laqueadura && vazio("AIH_LQ_METODO2"))
            para(ui::Information,
                 QStringLiteral("Para LAQUEADURA TUBARIA é obrigatório o preenchimento do campo Met. Contraceptivo (Laq.)"));
        if (laqueadura && vazio("AIH_LQ_QT_FILHOS"))
            para(ui::Information,
                 QStringLiteral("Para LAQUEADURA TUBARIA é obrigatório o preenchimento do campo Quantidade de Filhos"));
        struct Exigido {
            const char* campo;
            ui::MessageKind kind;
            const char* texto;
        };
        // The order of the rows is the order in which the user meets the messages, and each row
        // also chooses between an error and a warning.
        static const Exigido exigidos[] = {
            {"AIH_PROC_SOLIC", ui::Error, "Favor Informar o código do Procedimento Principal."},
            {"AIH_PROC_REA", ui::Error, "Favor Informar o código do Procedimento Realizado ."},
            {"AIH_MUDANCA_PROC", ui::Error, "Favor Informar a Mudança de Procedimento"},
            {"AIH_MODALIDADE", ui::Error, "Favor Informar a Modalidade"},
            {"AIH_CAR_INT", ui::Error, "Favor Informar o Carater de Atendimento"},
            {"AIH_CLINICA", ui::Error, "Favor Informar a Especialidade do Leito"},
            {"AIH_CID_PRI", ui::Error, "Favor Informar o Cid Principal"},
            {"AIH_MOT_COB", ui::Error, "Favor Informar o Motivo de Saída/Permanência"},
            {"AIH_DOC_MED_RESP", ui::Error, "Favor Informar CPF do Prof. Responsável"},
            {"AIH_PAC_COD_LOGR", ui::Error, "Favor Informar o Cód Logradouro"},
            {"AIH_NOME_RESP", ui::Warning, "Favor Informar o Nome do Responsável"},
            {"AIH_PAC_MUNICIPIO", ui::Warning, "Favor Informar o Cód do Município"},
            {"AIH_PAC_NACIO", ui::Warning, "Favor Informar a Nacionalidade"},
        };
        for (const Exigido& e : exigidos) {
            // The texts have accents and are read as UTF-8; the Latin-1 conversion used for column
            // names would garble words such as "Saída".
            if (vazio(e.campo))
                para(e.kind, QString::fromUtf8(e.texto));
        }
        // An empty card number passes only with "002" in AIH_COD_AUT2, which PreenchePaciente
        // writes when the patient has neither CPF nor MATRICULA.
        if (vazio("AIH_PAC_CNS") && c("AIH_COD_AUT2").asString() != QLatin1String("002"))
            para(ui::Warning, QStringLiteral("Favor Informar o Cartão Nacional de Saúde ou CPF!"));
        if (vazio("AIH_DOC_MED_SOLIC"))
            para(ui::Warning, QStringLiteral("Favor Informar o CPF do Prof. Solic.!"));
    }

    // PreencheInclusao fills the discharge date and AIH_MOT_COB only when the attendance has them,
    // so an imported AIH may still lack them.
    static const QSet<QString> livresNaImportacao{"AIH_DT_SAI", "AIH_MOT_COB", "AIH_PAC_RACA_COR"};
    for (const char* n : kObrigatorios) {
        const QString nome = QString::fromLatin1(n);
        if (importando_ && livresNaImportacao.contains(nome))
            continue;
        // Empty text counts as missing only in text columns; a column of another type fails only
        // when null, so a number 0 passes. The error names the first missing column in the order
        // of the list.
        if (c(n).isNull() || (c(n).dataType() == db::FieldType::String && c(n).asString().isEmpty()))
            throw db::DataError(db::Messages::requiredField.arg(nome));
    }
    // The associated-causes diagnosis becomes a secondary diagnosis of the attendance once
    // this post has gone through (see DepoisDePostar), in the same commit.
    cidCausasAPostar_ = ds.state() == db::State::Insert ? c("AIH_CID_C_ASS").asString() : QString();
}

// Finishes the save: adds the noted diagnosis to the attendance, then lets the data module do its
// own work after the post. The noted value is empty unless the post was an insertion, so saving
// changes to an existing AIH adds no diagnosis.
void TFrLancaAIH::DepoisDePostar(db::DataSet& ds)
{
    // Taken and emptied in one step, so that a later post cannot insert the same diagnosis again,
    // even if the insert below fails.
    const QString cid = std::exchange(cidCausasAPostar_, QString());
    if (!cid.isEmpty()) {
        // Uses the same transaction as the frame's other statements and runs before
        // PacienteAfterPost, so the diagnosis is already in place when that runs. Only four
        // characters are stored: "T8141" becomes "T814".
        db::exec(*dados_.conexoes().Fatura, QStringLiteral("INSERT INTO CPS5 (CODIGOCPS, CID10) VALUES (:C, :CID)"),
                 {{QStringLiteral("C"), ds.field(QStringLiteral("CODIGOCPS")).value()},
                  {QStringLiteral("CID"), cid.left(4)}},
                 dados_.conexoes().TransFatura);
    }
    dados_.PacienteAfterPost(ds);
    // The row was inserted by a direct statement that the open dataset knows nothing of, so it is
    // read again to show the new diagnosis.
    if (!cid.isEmpty() && dados_.CPS5 && dados_.CPS5->active())
        dados_.CPS5->refresh();
}
