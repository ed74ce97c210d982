// The import of the SUS authorizer's file: one new AIH per line whose patient has an
// inpatient attendance without AIH, under the presentation month the user gives.
#include "billing/sus/xFrLancaAIH.h"

#include <QDate>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>

#include "billing/sus/xArquivoAutorizadorAIH.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

// Asks for the month and the file, detaches the AIH dataset from the attendance on screen and
// hands the lines to ImportaLinhas. Once the dataset is detached, each way out must go through
// RestauraAposImportacao, or the frame stays unlinked with its controls frozen.
void TFrLancaAIH::BtImportaAIHClick()
{
    // The month is proposed as two digits and the year as four: in March 2026 the box opens with
    // "032026". The text the user leaves there goes unchanged into AIH_APRES of each imported row.
    const QString proposta = QDate::currentDate().toString(QStringLiteral("MMyyyy"));
    const QString apresentacao =
        ui::Dialogs::inputBox(QStringLiteral("Apresentação ex. 032026"), QStringLiteral("Mes/Ano"), proposta);
    // Without a chooser, or when no file is chosen, the import ends here, before anything in the
    // frame has changed.
    const QString arquivo = EscolheArquivo ? EscolheArquivo() : QString();
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ui::Dialogs::error(QStringLiteral("Não foi possível ler o arquivo %1").arg(arquivo));
        return;
    }
    const QStringList linhas = aih::LinhasDoArquivo(f.readAll());
    f.close();

    BtImportaAIH->setEnabled(false);
    // The range counts lines, not imported rows, since skipped lines also move the bar.
    ProgressBar1->setRange(0, int(linhas.size()));
    ProgressBar1->setValue(0);
    CPSSUSAIH->close();
    // ImportaLinhas sets the CODIGOCPS parameter itself for each line; with the link in place the
    // dataset would follow the attendance on screen instead.
    CPSSUSAIH->setMasterSource(nullptr);
    // The controls follow the rows again when the import ends.
    CPSSUSAIH->disableControls();
    // Other methods read this flag: LeitoDeHoje loads the beds just once, PreenchePaciente leaves
    // out the message about the bed's number, and AntesDePostar skips the checks meant for a user
    // at the screen.
    importando_ = true;
    int contados = 0;
    try {
        ImportaLinhas(linhas, apresentacao, contados);
    } catch (const db::Abort&) {
        // A refused value has shown its message: the import ends at that line, the rows
        // before it stay.
        RestauraAposImportacao();
        return;
    } catch (...) {
        // Other failures also restore the frame first, then go on to the caller as the same
        // exception.
        RestauraAposImportacao();
        throw;
    }
    // Restored before the message, so the frame is already usable and linked again when the count
    // is shown.
    RestauraAposImportacao();
    ui::Dialogs::information(QStringLiteral("Importação Concluída\r%1 registros").arg(contados));
}

// Each line goes from patient code to latest attendance to a new AIH. A line is passed over when
// the code is not a number, no attendance is found, or that attendance already has an AIH;
// contados grows only after a successful post.
void TFrLancaAIH::ImportaLinhas(const QStringList& linhas, const QString& apresentacao, int& contados)
{
    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    for (const QString& texto : linhas) {
        const aih::LinhaAutorizador linha{texto};
        const QString paciente = linha.paciente();
        bool ok = false;
        const qint64 codigopac = paciente.toLongLong(&ok);
        if (ok) {
            // The patient's latest inpatient attendance of type 7.
            db::Statement st(banco, tr);
            // Only the newest attendance is considered: if it already has an AIH, older ones are
            // not tried. The left join keeps an attendance whose doctor is not registered, with an
            // empty CPF.
            st.setSql(QStringLiteral(
                "SELECT FIRST 1 CPS1.CODIGOCPS, CPS1.CODIGOPAC, CPS1.A_DATAFAT, CPS1.DATASAIDA, CPS1.DATAAUTORIZA, "
                "CPS1.TIPOATEND1, CPS1.ORIGEM, CPS1.TIPOALTATISS, CPS1.GRUPOSUS, CPS1.PRINCIPAL, CPS1.A_CID, "
                "CPS1.RESPONSAVEL, MEDICOS.A_CPF, CPS1.SOLCREMEB, CPS1.UFCREMEBSOL, CPS1.CONFIA, CPS1.A_ALA, CPS1.A_LEITO "
                "FROM CPS1 LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS1.MEDRESP) "
                "WHERE CPS1.CODIGOPLA = 7 AND CPS1.CODIGOPAC = :P ORDER BY CPS1.A_DATAFAT DESC"));
            st.param(QStringLiteral("P")).setValue(codigopac);
            st.execute();
            if (st.next()) {
                Atendimento a;
                // The values are read by position, so a column added to or moved in the SELECT
                // shifts these indexes, 0 to 17.
                a.codigocps = st.value(0).toInt();
                a.codigopac = st.value(1).toInt();
                a.dataFat = st.value(2).toDateTime();
                a.dataSaida = st.value(3).toDateTime();
                a.dataAutoriza = st.value(4).toDateTime();
                a.tipoAtend1 = st.value(5).toString();
                a.origem = st.value(6).toString();
                a.tipoAltaTiss = st.value(7).toString();
                a.grupoSus = st.value(8).toString();
                a.principal = st.value(9).toString();
                a.cid = st.value(10).toString();
                a.responsavel = st.value(11).toString();
                a.cpfMedico = st.value(12).toString();
                a.solCremeb = st.value(13).toString();
                a.ufCremebSol = st.value(14).toString();
                a.confia = st.value(15).toString();
                a.ala = st.value(16).toInt();
                a.leito = st.value(17).toInt();
                // The sex is the one field of the attendance taken from the line, not from the
                // query.
                a.sexo = linha.sexo();
                st.close();

                CPSSUSAIH->close();
                CPSSUSAIH->param(QStringLiteral("CODIGOCPS")).setValue(a.codigocps);
                CPSSUSAIH->open();
                // The dataset now holds the AIHs of this attendance alone, so empty means none
                // exists. Importing the same file again therefore adds no second AIH to an
                // attendance.
                if (CPSSUSAIH->isEmpty()) {
                    // Must be set before PreencheInclusao, which uses it to read the secondary
                    // diagnosis by attendance code and not from the dataset on screen.
                    atendimentoImportado_ = a;
                    CPSSUSAIH->append();
                    // The defaults a line leaves empty come from its own attendance.
                    PreencheInclusao(a);
                    auto data = [](const QString& t) {
                        const std::optional<QDate> d = aih::DataAAAAMMDD(t);
                        // A date that cannot be read stops the import with an error instead of
                        // leaving the column empty; a good one is stored at midnight.
                        if (!d)
                            throw db::DataError(QStringLiteral("'%1' não é uma data válida").arg(t));
                        return QDateTime(*d, QTime(0, 0));
                    };
                    auto c = [this](const char* n) -> db::Field& { return CPSSUSAIH->field(QString::fromLatin1(n)); };
                    // From here the line's values replace the defaults. They are not written
                    // through escreve, so a refused value raises db::Abort and ends the import at
                    // this line.
                    c("AIH_NUM_AIH").setValue(linha.numeroAIH());
                    c("CODIGOCPS").setValue(a.codigocps);
                    c("AIH_IDENT").setValue(QStringLiteral("01"));
                    c("AIH_APRES").setValue(apresentacao);
                    c("AIH_PAC_CNS").setValue(linha.cns());
                    c("AIH_PAC_NOME").setValue(linha.nome());
                    c("AIH_PAC_SEXO").setValue(linha.sexo());
                    c("AIH_PAC_DT_NASC").setValue(data(linha.nascimento()));
                    c("AIH_PAC_NOME_MAE").setValue(linha.mae());
                    c("AIH_PAC_LOGR").setValue(linha.logradouro().left(50));
                    // An empty number is not written, so the one PreenchePaciente took from the
                    // patient's record stays.
                    if (!linha.numero().isEmpty())
                        c("AIH_PAC_NUMERO").setValue(linha.numero().left(7));
                    c("AIH_PAC_COMPL").setValue(linha.complemento().left(15));
                    c("AIH_PAC_BAIRRO").setValue(linha.bairro());
                    c("AIH_PAC_CEP").setValue(linha.cep());
                    c("AIH_NOME_RESP").setValue(linha.responsavel());
                    c("AIH_PAC_RACA_COR").setValue(linha.racaCor());
                    c("AIH_DT_INT").setValue(data(linha.internacao()));
                    c("AIH_CID_PRI").setValue(linha.cidPrincipal());
                    c("AIH_PROC_SOLIC").setValue(linha.procSolicitado());
                    c("AIH_PROC_REA").setValue(linha.procRealizado());
                    c("AIH_DOC_MED_SOLIC").setValue(linha.cpfSolicitante());
                    c("AIH_CAR_INT").setValue(linha.carater());
                    c("AIH_CLINICA").setValue(linha.clinica());
                    c("AIH_ORG_EMISSOR").setValue(linha.orgaoEmissor());
                    c("AIH_DT_EMISS").setValue(data(linha.autorizacao()));
                    c("AIH_DOC_MED_AUTORIZADOR").setValue(linha.cpfAutorizador());
                    CPSSUSAIH->post();
                    // Cleared only after the post; if the post fails, RestauraAposImportacao
                    // clears it.
                    atendimentoImportado_.reset();
                    ++contados;
                }
            }
        }
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        // The loop does not return to the event loop between lines, so the bar has to be painted
        // at once to be seen moving.
        ProgressBar1->repaint();
    }
}

void TFrLancaAIH::RestauraAposImportacao()
{
    // A row left half filled by an exception is discarded before the dataset is closed; rows
    // already posted are not touched.
    if (CPSSUSAIH->state() == db::State::Insert || CPSSUSAIH->state() == db::State::Edit)
        CPSSUSAIH->cancel();
    atendimentoImportado_.reset();
    // Dropped so that the next import reads the bed occupation afresh.
    leitosDoDia_.reset();
    importando_ = false;
    BtImportaAIH->setEnabled(true);
    CPSSUSAIH->close();
    // The link is put back while the dataset is closed, so the open below brings the AIH of the
    // attendance on screen and not that of the last line.
    CPSSUSAIH->setMasterSource(dados_.xCPS1);
    CPSSUSAIH->enableControls();
    CPSSUSAIH->open();
    ProgressBar1->setValue(0);
}
