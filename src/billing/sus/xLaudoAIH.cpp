/*
 * Lays out and fills the printed AIH request form. The constructor places named fields on the
 * page, and preenche later puts values into them by the same names, so a name changed on one side
 * must change on the other. The values come from the account, the patient, the establishment and a
 * few members that the caller sets beforehand. preenche resets those members at the end, so they
 * have to be set again before each fill.
 */
#include "billing/sus/xLaudoAIH.h"

#include "billing/sus/xLaudosAIH.h"
#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

using namespace laudoaih;

// Rows are built from top to bottom: offsets run from left to right and start again at 0 after
// pula. Widths leave a gap of 10 before the next item, as with UNIDADE, which is 400 wide from 0
// and is followed by CÓDIGO at 410.
TLaudoAIH::TLaudoAIH() : TFormularioLaudo(report::Paper::A4, QStringLiteral("LaudoAIH"))
{
    title = QStringLiteral("Laudo AIH");
    // preenche loads this picture as figuras_[0], so another figura call placed ahead of it would
    // change which picture receives the logo.
    figura(0, 90, 40, "LOGOMARCA");
    rotulo(100, QStringLiteral("SUS"), 40);
    rotulo(150, QStringLiteral("Ministério da     Saúde"), 150);
    rotulo(320, QStringLiteral("LAUDO PARA EMISSÃO DE AIH"));
    pula(44);
    campo(0, QStringLiteral("Nº DO PRONTUÁRIO"), "CODIGOCPS", 180);
    rotulo(190, QStringLiteral("Nº DO LAUDO"), 100);
    rotulo(300, QStringLiteral("Nº DO LAUDO DE ALTO CUSTO"), 170);
    campo(480, QStringLiteral("Nº DO CARTÃO DO SUS"), "MATRICULA");
    pula();
    secao(QStringLiteral("DADOS DE ATENDIMENTO DA UNIDADE DE SAÚDE"));
    rotulo(0, QStringLiteral("UNIDADE DE ORIGEM"));
    pula();
    campo(0, QStringLiteral("UNIDADE DE DESTINO"), "UNIDADE", 400);
    campo(410, QStringLiteral("CÓDIGO"), "CNES", 140);
    campo(560, QStringLiteral("CNPJ"), "CNPJ");
    pula();
    secao(QStringLiteral("DADOS DO PACIENTE"));
    campo(0, QStringLiteral("NOME"), "A_NOME", 420);
    campo(430, QStringLiteral("SEXO"), "SEXO", 120);
    campo(560, QStringLiteral("NASCIMENTO"), "NASC");
    pula();
    campo(0, QStringLiteral("MÃE"), "MAE", 420);
    campo(430, QStringLiteral("IDENTIDADE"), "IDENTIDADE");
    pula();
    campo(0, QStringLiteral("ENDEREÇO"), "ENDERECO", 420);
    campo(430, QStringLiteral("CIDADE"), "CIDADE", 200);
    campo(640, QStringLiteral("UF"), "UF");
    pula();
    secao(QStringLiteral("DADOS DA INTERNAÇÃO"));
    campo(0, QStringLiteral("DATA"), "DATAINTERNACAO", 150);
    campo(160, QStringLiteral("HORA"), "HORAINTERNACAO", 100);
    campo(270, QStringLiteral("CARATER"), "CARATER", 100);
    campo(380, QStringLiteral("TIPO"), "TIPO", 140);
    campo(530, QStringLiteral("CPF DIRETOR"), "CPFDIRETOR");
    pula();
    secao(QStringLiteral("LAUDO TÉCNICO E JUSTIFICATIVA DA INTERNAÇÃO"));
    texto("w_Memo1", 40);
    texto("QRMemo1", 40);
    texto("QRMemo2", 40);
    texto("QRMemo3", 40);
    campo(0, QStringLiteral("DIAGNÓSTICO INICIAL"), "DIAGNOSTICO", 440);
    campo(450, QStringLiteral("CID"), "A_CID");
    pula();
    campo(0, QStringLiteral("PROCEDIMENTO SOLICITADO"), "PROCDESCRICAO", 520);
    campo(530, QStringLiteral("CÓDIGO"), "PROCCODIGO");
    pula();
    secao(QStringLiteral("CLINÍCAS"));
    valor(0, "CLINICA1", 160);
    valor(170, "CLINICA2", 160);
    valor(340, "CLINICA3", 160);
    valor(510, "CLINICA7", 160);
    pula();
    for (const char* n : {"CLINICA4", "CLINICA5", "CLINICA6", "CLINICA8"})
        valor(0, n, 10);
}

void TLaudoAIH::preenche()
{
    // Must come first, because the patient values read below, including NASC taken straight from
    // Dados->Paciente, belong to the patient selected here.
    Dados->FixaPaciente(cps("CODIGOPAC"));
    // The health plan's logo.
    const QVariantMap logo = impint::linha(QStringLiteral("SELECT LOGOMARCA FROM CONVENIO WHERE CONVENIO = :C"),
                                           {{QStringLiteral("C"), valorCps("CONVENIO")}});
    // If the map has no LOGOMARCA, value() returns an invalid QVariant and the picture is given an
    // empty byte array.
    figuras_[0]->loadFromData(logo.value(QStringLiteral("LOGOMARCA")).toByteArray());
    poe("CODIGOCPS", cps("CODIGOCPS"));
    poe("MATRICULA", cps("MATRICULA"));
    const Estabelecimento x = executante(false);
    poe("UNIDADE", x.nome);
    poe("CNES", x.cnes);
    poe("CNPJ", x.cnpj);
    poe("A_NOME", paciente("A_NOME"));
    const QString sexo = paciente("SEXO");
    // A value other than "F" or "M" prints as blank.
    poe("SEXO", sexo == QLatin1String("F")   ? QStringLiteral("Feminino")
                : sexo == QLatin1String("M") ? QStringLiteral("Masculino")
                                             : QString());
    poe("NASC", data(impint::valorDe(Dados->Paciente, "NASC")));
    poe("MAE", paciente("MAE"));
    // Trimming removes the joining space when one of the two parts is empty.
    poe("IDENTIDADE", (paciente("IDENTIDADE") + u' ' + paciente("RGORGAO")).trimmed());
    // Blank parts are skipped so that no doubled commas appear: "Rua A" with no complement, number
    // "10" and district "Centro" gives "Rua A, 10, Centro".
    QString endereco = paciente("ENDERECO");
    for (const char* c : {"COMPLEMENTO", "NUMERO", "BAIRRO"})
        if (const QString v = paciente(c); !v.trimmed().isEmpty())
            endereco += QStringLiteral(", ") + v;
    poe("ENDERECO", endereco);
    poe("CIDADE", paciente("CIDADE"));
    poe("UF", paciente("UF"));
    poe("DATAINTERNACAO", data(valorCps("A_DATAFAT")));
    poe("HORAINTERNACAO", hora(valorCps("A_HORA")));
    some("DATAINTERNACAO", internacao);
    some("HORAINTERNACAO", internacao);
    poe("CARATER", carater(cps("ORIGEM")));
    // Only "2" counts as an emergency; every other ORIGEM, an empty one included, prints as
    // elective.
    poe("TIPO", cps("ORIGEM") == QLatin1String("2") ? QStringLiteral("Emergência") : QStringLiteral("Eletiva"));
    poe("CPFDIRETOR", empresa("CPFDIRETOR"));
    poe("w_Memo1", w_Memo1);
    poe("QRMemo1", QRMemo1);
    poe("QRMemo2", QRMemo2);
    poe("QRMemo3", QRMemo3);
    poe("DIAGNOSTICO", descrCID(cps("A_CID")));
    poe("A_CID", cps("A_CID"));
    poe("PROCDESCRICAO", ProcedimentoDescricao);
    poe("PROCCODIGO", ProcedimentoCodigo);
    // One of the four boxes gets the "X" by the type; the other three of them are empty.
    struct Caixa {
        const char* tipo;
        const char* nome;
        const char* marcada;
        const char* vazia;
    };
    // The type code and the printed box number are separate numberings: type "7" ticks box 1,
    // while box 7 is ticked by type "9".
    static const Caixa caixas[] = {{"7", "CLINICA1", "(X) 1 - CIRURGIA", "(  ) 1 - CIRURGIA"},
                                   {"8", "CLINICA2", "(X) 2 - OBSTÉTRICA", "(  ) 2 - OBSTÉTRICA"},
                                   {"6", "CLINICA3", "(X) 3 - CLÍNICA", "(  ) 3 - CLÍNICA"},
                                   {"9", "CLINICA7", "(X) 7 - PEDIÁTRICO", "(  ) 7 - PEDIÁTRICO"}};
    // Two passes are needed because whether the type is known must be settled before the first box
    // is written. Type "8" ticks box 2 and prints the other three unticked; a type outside the
    // table leaves all four blank instead of showing unticked boxes.
    const QString tipo = cps("TIPOATEND1");
    bool conhecido = false;
    for (const Caixa& c : caixas)
        conhecido = conhecido || tipo == QLatin1String(c.tipo);
    for (const Caixa& c : caixas)
        poe(c.nome, !conhecido ? QString()
                               : QString::fromUtf8(tipo == QLatin1String(c.tipo) ? c.marcada : c.vazia));
    // These members carry one caller's input into one fill. They are reset only after the last poe
    // has used them; left as they were, the next form could print the previous patient's
    // justification and procedure.
    MostraCampo = false;
    internacao = true;
    w_Memo1.clear();
    QRMemo1.clear();
    QRMemo2.clear();
    QRMemo3.clear();
    ProcedimentoCodigo.clear();
    ProcedimentoDescricao.clear();
}

// Callers set the memo texts, the procedure and the flags on the form returned here before it is
// filled, since preenche reads them from this object.
TLaudoAIH& LaudoAIH()
{
    return FormaUnica<TLaudoAIH>();
}
