/*
 * Prints the authorization guide for a hospital stay on A4. The constructor places the fixed
 * captions and the labels for the data on a single title band; QuickRepBeforePrint writes the
 * values in just before printing. These come from the current rows of the shared datasets, and
 * short queries add the doctor, the diagnosis text and the procedure names. The caller therefore
 * has to stand on the right attendance and period before calling Prepara. Because the form is kept
 * between prints, what one guide wrote is still there when the next begins.
 */
#include "billing/internacao/xGuiaAutoriza1.h"
#include "core/xRotinasTexto.h"

#include <QDateTime>

#include "printing/xImpressoInternacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

using namespace impresso_internacao;

TGuiaAutoriza1& TGuiaAutoriza1::Instancia()
{
    return Mantido<TGuiaAutoriza1>();
}

TGuiaAutoriza1::TGuiaAutoriza1()
{
    title = QStringLiteral("GUIA DE AUTORIZAÇÃO PARA INTERNAÇÃO");
    // No dataset is attached to the report here, since its content arrives through beforePrint, so
    // it must print without any rows.
    printIfEmpty = true;
    page.setPaper(report::Paper::A4);
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    // The usable width in the pixel unit that the positions below are given in. A label at 280
    // with width `w - 280` thus ends exactly at the right margin.
    const qreal w = page.contentWidth() / report::px(1);
    Titulo = addBand(report::BandType::Title, report::px(560));
    Titulo->name = QStringLiteral("Titulo");
    w_Empresa = rotulo(Titulo, 0, 0, w, QString(), 11, true);
    w_Cnpj = rotulo(Titulo, 0, 18, w, QString());
    w_Endereco = rotulo(Titulo, 0, 32, w, QString());
    // Takes its first text from `title`, which is why that is set above; each print replaces both.
    w_Titulo = rotulo(Titulo, 0, 56, w, title, 12, true);
    w_Titulo->alignment = Qt::AlignHCenter;
    // The order in these two lists matters, because QuickRepBeforePrint picks the box by index: 0
    // is "Internação" and 1 "Prorrogação", then 0 is "Clinica" and 1 "Cirurgica". The label kept
    // is the one that receives the "X".
    w_Tipo << marca(Titulo, 0, 80, QStringLiteral("Internação")) << marca(Titulo, 200, 80, QStringLiteral("Prorrogação"));
    w_Tipo1 << marca(Titulo, 0, 96, QStringLiteral("Clinica")) << marca(Titulo, 200, 96, QStringLiteral("Cirurgica"));
    rotulo(Titulo, 0, 116, 90, QStringLiteral("Atendimento:"));
    w_Cps = rotulo(Titulo, 90, 116, 120, QString());
    rotulo(Titulo, 220, 116, 60, QStringLiteral("Convênio:"));
    w_Convenio = rotulo(Titulo, 280, 116, w - 280, QString());
    rotulo(Titulo, 0, 132, 90, QStringLiteral("Paciente:"));
    w_Nome = rotulo(Titulo, 90, 132, w - 90, QString());
    rotulo(Titulo, 0, 148, 90, QStringLiteral("Matrícula:"));
    w_Matricula = rotulo(Titulo, 90, 148, 160, QString());
    rotulo(Titulo, 260, 148, 80, QStringLiteral("Nascimento:"));
    w_Nasc = rotulo(Titulo, 340, 148, 100, QString());
    rotulo(Titulo, 0, 164, 90, QStringLiteral("Médico Solic.:"));
    w_MedicoSol = rotulo(Titulo, 90, 164, 260, QString());
    rotulo(Titulo, 360, 164, 60, QStringLiteral("CRM:"));
    w_Cremeb = rotulo(Titulo, 420, 164, w - 420, QString());
    rotulo(Titulo, 0, 180, 90, QStringLiteral("CID:"));
    w_Cid = rotulo(Titulo, 90, 180, 60, QString());
    w_Cid10 = rotulo(Titulo, 160, 180, w - 160, QString());
    rotulo(Titulo, 0, 196, 90, QStringLiteral("Internação:"));
    w_DataFat = rotulo(Titulo, 90, 196, 100, QString());
    rotulo(Titulo, 200, 196, 60, QStringLiteral("Período:"));
    dt_inicio = rotulo(Titulo, 260, 196, 80, QString());
    dt_fim = rotulo(Titulo, 350, 196, 80, QString());
    rotulo(Titulo, 0, 212, 90, QStringLiteral("Procedimentos:"));
    w_Codigos = rotulo(Titulo, 90, 212, w - 90, QString());
    w_NomeProcedimento = rotulo(Titulo, 90, 228, w - 90, QString());
    w_NomeProcedimento->wordWrap = true;
    rotulo(Titulo, 0, 248, 90, QStringLiteral("Acomodação:"));
    w_tpacomod = rotulo(Titulo, 90, 248, 120, QString());
    rotulo(Titulo, 220, 248, 60, QStringLiteral("Senha:"));
    w_SenhaAut = rotulo(Titulo, 280, 248, 160, QString());
    rotulo(Titulo, 0, 264, 90, QStringLiteral("Diárias:"));
    w_Diarias = rotulo(Titulo, 90, 264, 60, QString());
    rotulo(Titulo, 0, 284, w, QStringLiteral("Histórico Clínico"), 8, true);
    // The history is free text, so it wraps and may grow. It starts at 300 and the place line
    // stands at 500, which leaves 200 pixels between their tops.
    w_Historico = rotulo(Titulo, 0, 300, w, QString());
    w_Historico->wordWrap = true;
    w_Historico->autoStretch = true;
    w_Local = rotulo(Titulo, 0, 500, w, QString());
    w_Usuario = rotulo(Titulo, 0, 530, w, QString(), 7);
}

TGuiaAutoriza1::~TGuiaAutoriza1() = default;

QString TGuiaAutoriza1::FormataCodigo(const QString& codigo)
{
    return MascaraCodigo8(codigo.trimmed());
}

// Compares character by character, not as numbers: "5" and "41" count as surgical, while "4" and
// an empty type do not.
bool TGuiaAutoriza1::Cirurgica(const QString& fatura)
{
    return fatura > QLatin1String("4");
}

// Sets no label itself: rendering calls beforePrint, and that handler fills them.
void TGuiaAutoriza1::Prepara()
{
    render();
}

// Fills every value of the guide. It also acts on shared data: it calls FixaPaciente and closes,
// reopens and moves the plan list, so the order of the steps matters.
void TGuiaAutoriza1::QuickRepBeforePrint()
{
    db::DataSet& cab = *Dados->CPS1;
    db::DataSet& p = *Dados->Inter2;
    db::DataSet& emp = *Dados->Empresas;
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // Some of these are written only when a value or a row is found. Without the clearing, a
    // period with no requesting doctor would print the doctor of the previous guide.
    for (report::Label* l : {w_MedicoSol, w_Cremeb, w_Cid10, w_Codigos, w_NomeProcedimento, w_tpacomod, w_SenhaAut})
        l->caption.clear();
    // Only one box of each pair is crossed below, so the other has to be blanked, or an extension
    // printed after an admission would show both crosses.
    for (report::Label* l : w_Tipo + w_Tipo1)
        l->caption.clear();

    w_Empresa->caption = texto(emp, "RAZAOSOCIAL");
    w_Cnpj->caption = texto(emp, "CNPJ");
    w_Endereco->caption = QStringList{texto(emp, "ENDERECO"), texto(emp, "CIDADE"), texto(emp, "TELEFONE"), texto(emp, "EMAIL")}
                           .join(QStringLiteral(" - "));
    // Only "1" means an admission; any other type, an empty one included, prints as an extension.
    const bool internacao = texto(p, "TIPO") == QLatin1String("1");
    w_Titulo->caption = internacao ? QStringLiteral("GUIA DE AUTORIZAÇÃO PARA INTERNAÇÃO")
                                : QStringLiteral("GUIA DE AUTORIZAÇÃO PARA PRORROGAÇÃO DE INTERNAÇÃO");
    title = w_Titulo->caption;
    w_Tipo.at(internacao ? 0 : 1)->caption = QStringLiteral("X");
    // Must come before MATRICULA and NASC are read from Paciente further down, so that they are
    // those of this attendance's patient.
    Dados->FixaPaciente(texto(cab, "CODIGOPAC"));

    const QVariant medico = p.field(QStringLiteral("MEDICOSOL")).value();
    // With no doctor in the period, or none found under that key, the name and the council number
    // stay blank. A number 1234 with state BA prints as "1234 / BA".
    if (!medico.isNull()) {
        db::Statement m(banco, tr);
        m.setSql(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"));
        m.param(QStringLiteral("A_MEDICOS")).setValue(medico);
        m.execute();
        if (m.next()) {
            w_MedicoSol->caption = m.value(0).toString();
            w_Cremeb->caption = m.value(1).toString() + QStringLiteral(" / ") + m.value(2).toString();
        }
        m.close();
    }
    w_Tipo1.at(Cirurgica(texto(p, "FATURA")) ? 1 : 0)->caption = QStringLiteral("X");
    // Prints the description; the code itself goes to w_Cid. An unknown code gives a null value,
    // which becomes an empty text.
    w_Cid10->caption = db::scalar(banco, QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :CID10"),
                               {{QStringLiteral("CID10"), texto(cab, "A_CID")}}, tr)
                        .toString();
    QStringList codigos, nomes;
    db::DataSet& conv = *Dados->Convenio;
    // Remembers the plan the shared list stands on, because closing it loses the position. A
    // closed or empty list leaves this null, and then nothing is restored at the end.
    const QVariant planoAntes = conv.active() && !conv.isEmpty() ? conv.field(QStringLiteral("CONVENIO")).value() : QVariant();
    conv.close();
    conv.open();
    conv.locate(QStringLiteral("CONVENIO"), cab.field(QStringLiteral("CONVENIO")).value());
    // The price table in which the procedure names are searched: TABCBHPM if it is filled and not
    // 0, otherwise TABHON. With TABCBHPM 0 and TABHON 3 the search uses table 3; with TABCBHPM 5
    // it uses 5.
    const QVariant tabela = conv.field(QStringLiteral("TABCBHPM")).isNull() || conv.field(QStringLiteral("TABCBHPM")).asInteger() == 0
                                ? conv.field(QStringLiteral("TABHON")).value()
                                : conv.field(QStringLiteral("TABCBHPM")).value();
    w_Convenio->caption = texto(conv, "A_NOME");
    // Empty codes are skipped, so a period with only the first and third filled prints the two
    // side by side.
    for (const char* campo : {"CODSERV1", "CODSERV2", "CODSERV3"}) {
        const QString codigo = texto(p, campo).trimmed();
        if (codigo.isEmpty())
            continue;
        codigos << FormataCodigo(codigo);
        // Searches with the plain code, since the mask is only for printing. The same code can
        // exist in several tables, hence the condition on TABELA, and FIRST 1 keeps the result to
        // a single row.
        const QString nome = db::scalar(banco,
                                        QStringLiteral("SELECT FIRST 1 A_NOME FROM SERVICOS WHERE A_CODAMB = :A_CODAMB "
                                                       "AND TABELA = :TABELA"),
                                        {{QStringLiteral("A_CODAMB"), codigo}, {QStringLiteral("TABELA"), tabela}}, tr)
                                 .toString();
        // A code without a name is still printed among the codes, so there may be fewer names than
        // codes.
        if (!nome.isEmpty())
            nomes << nome;
    }
    // The plan list goes back where its user left it.
    if (!planoAntes.isNull())
        conv.locate(QStringLiteral("CONVENIO"), planoAntes);
    w_Codigos->caption = codigos.join(QStringLiteral("     "));
    w_NomeProcedimento->caption = nomes.join(QStringLiteral(", "));
    const QString guia = texto(p, "TIPOGUIA");
    // A guide type other than "1", "2" or "+" leaves the accommodation blank.
    w_tpacomod->caption = guia == QLatin1String("1")   ? QStringLiteral("Enfermaria")
                       : guia == QLatin1String("2") ? QStringLiteral("Apartamento")
                       : guia == QLatin1String("+") ? QStringLiteral("UTI")
                                                    : QString();
    w_SenhaAut->caption = texto(cab, "AUTORIZA");
    w_Cps->caption = texto(cab, "CODIGOCPS");
    w_Nome->caption = texto(cab, "A_NOME");
    w_Matricula->caption = texto(*Dados->Paciente, "MATRICULA");
    w_Nasc->caption = data(*Dados->Paciente, "NASC");
    w_Cid->caption = texto(cab, "A_CID");
    w_DataFat->caption = data(cab, "A_DATAFAT");
    w_Historico->caption = textoPuro(p, "OBSERVACAO2");
    w_Diarias->caption = texto(p, "DIARIA");
    // Place and date are the company's city and the day of printing, not the day of admission.
    w_Local->caption = texto(emp, "CIDADE") + QStringLiteral(", ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    w_Usuario->caption = texto(*Dados->Vendedor, "A_NOME") + QStringLiteral("  ") +
                      QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}
