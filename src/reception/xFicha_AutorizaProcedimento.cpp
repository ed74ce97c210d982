/*
 * Builds an A4 authorization form once in the constructor and fills its labels again at each
 * print. When printing starts, antesDeImprimir loads the appointment into marcacao_, moves the
 * shared company dataset to the plan's company and writes the patient, procedure and authorizer
 * texts. The child band's handler then calls local(), which takes the provider's place from
 * marcacao_. When printing ends, the company dataset returns to its earlier row. Numero and
 * TipoExame have to be set before printing, because the queries and the filter read them at that
 * point.
 */
#include "reception/xFicha_AutorizaProcedimento.h"

#include <QDate>

#include "core/globalpac.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "reception/xFichasMarcacaoBlocos.h"

namespace {

QString texto(const QVariantMap& linha, const char* coluna)
{
    return linha.value(QString::fromLatin1(coluna)).toString();
}

// A time column read as a time or as a timestamp of the reference day.
QTime hora(const QVariant& v)
{
    // A missing or null column is neither type and comes out as an invalid time, whose text is
    // empty.
    return v.typeId() == QMetaType::QTime ? v.toTime() : v.toDateTime().time();
}

}  // namespace

TFicha_AutorizaProcedimento::TFicha_AutorizaProcedimento()
{
    title = QStringLiteral("Autorização de Procedimento");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 8, 8, 12};
    setDataSet(Dados->Paciente);
    const qreal l = kLarguraFichaMarcacao;

    const CabecalhoFichaMarcacao cab = CriaCabecalhoFichaMarcacao(*this, QStringLiteral("Autorização de Procedimento"));
    w_Cidade = cab.w_Cidade;
    // Goes into the shared heading band, on the row of the print date; that date starts at x 150,
    // so a label ending at 40 leaves it free.
    w_Atendimento = cab.banda->addLabel(QRectF(0, 36, 40, 4), QString());

    report::Band* pac = addBand(report::BandType::Detail, 96);
    // The frame closes at 44. Calls below with a y of 48 or more use the same helpers but put
    // their labels under the frame; the lowest, at 80, ends at 84, inside the band's 96.
    const PainelPacienteFicha painel(*pac, 44);
    painel.rotulo(2, 15, 18, "Endereço:");
    w_Endereco = painel.valor(20, 15, 170);
    painel.rotulo(2, 20, 16, "Natural:");
    painel.dado(18, 20, 50, "NATURALIDADE");
    painel.rotulo(70, 20, 10, "Nasc:");
    painel.dado(80, 20, 22, "NASC", QStringLiteral("dd/mm/yyyy"));
    painel.rotulo(104, 20, 12, "Idade:");
    w_Idade = painel.valor(116, 20, 20);
    painel.rotulo(2, 25, 10, "CNS:");
    painel.dado(12, 25, 50, "MATRICULA");
    painel.rotulo(64, 25, 28, "Doc. Identidade:");
    painel.dado(92, 25, 40, "IDENTIDADE");
    painel.rotulo(2, 31, 24, "Procedimento:");
    w_NomePrincipal = painel.valor(26, 31, 164);
    w_DataAutorizacao = painel.valor(2, 48, 90);
    w_Autorizador = painel.valor(2, 56, 90);
    painel.rotulo(2, 60, 30, "Autorizador");
    painel.rotulo(2, 64, 18, "Matricula:");
    w_MatriculaAutorizador = painel.valor(20, 64, 40);
    painel.rotulo(100, 48, 22, "Local......:");
    w_Nome = painel.valor(122, 48, 68);
    painel.rotulo(100, 53, 22, "Departameto:");
    painel.rotulo(100, 58, 22, "Endereço...:");
    w_Endereco1 = painel.valor(122, 58, 68);
    painel.rotulo(100, 63, 22, "Bairro.....:");
    W_BAIRRO = painel.valor(122, 63, 68);
    painel.rotulo(100, 68, 22, "Telefone...:");
    W_TELEFONE2 = painel.valor(122, 68, 68);
    painel.rotulo(100, 74, 12, "Data:");
    painel.rotulo(140, 74, 12, "Hora:");
    painel.rotulo(100, 80, 22, "Observação:");

    report::Band* filho = pac->addChild(40);
    w_Texto = filho->addLabel(QRectF(0, 0, l, 5), QString());
    w_Texto->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    filho->addLabel(QRectF(0, 6, 20, 4), QStringLiteral("Prestadora:"));
    W_RZ = filho->addLabel(QRectF(20, 6, 170, 4), QString());
    w_outros2 = filho->add<report::Memo>(QRectF(0, 11, l, 4));
    w_outros2->autoStretch = true;
    filho->addLabel(QRectF(0, 30, 16, 4), QStringLiteral("Marcado:"));
    w_datamarc = filho->addLabel(QRectF(16, 30, 50, 4), QString());
    filho->addLabel(QRectF(100, 30, 34, 4), QStringLiteral("N° do Agendamento:"));
    numeromarc = filho->addLabel(QRectF(134, 30, 40, 4), QString());
    // local() works from marcacao_, so it depends on antesDeImprimir having run earlier in the
    // same print.
    filho->beforePrint = [this](report::Band&, bool&) { local(); };

    const RodapeFichaMarcacao rodape = CriaRodapeFichaMarcacao(*this, QStringLiteral("Ficha_AutorizaProcedimento"), false);
    w_Rodape1 = rodape.w_Rodape1;
    w_Rodape2 = rodape.w_Rodape2;

    beforePrint = [this](report::Report&, bool&) { antesDeImprimir(); };
    // The plan's company served this print only: the shared record goes back to the company
    // it stood on, for whatever the program does next.
    afterPrint = [this](report::Report&) {
        // A null key means the company dataset was not moved for this print, so its cursor is left
        // alone.
        if (!empresaAnterior_.isNull())
            Dados->Empresas->locate(QStringLiteral("CODIGO"), empresaAnterior_);
        empresaAnterior_ = QVariant();
    };
}

// The order matters: the appointment supplies the CONVENIO of the plan query, the CODIGOPROC of
// the main procedure and the date for the age. The company has to be switched here, before the
// page header prints, because the heading's own handler reads whatever row Dados->Empresas stands
// on.
void TFicha_AutorizaProcedimento::antesDeImprimir()
{
    marcacao_ = agenda::Linha(*Dados, QStringLiteral("SELECT * FROM MARCACAO WHERE NUMERO = :NUMERO"),
                              {{QStringLiteral("NUMERO"), Numero}});
    const QVariantMap plano = agenda::Linha(
        *Dados, QStringLiteral("SELECT A_NOME, ENDERECO, BAIRRO, TELEFONE1, EMPRESA FROM CONVENIO WHERE CONVENIO = :C"),
        {{QStringLiteral("C"), marcacao_.value(QStringLiteral("CONVENIO"))}});
    empresaAnterior_ = QVariant();
    const QVariant empresa = plano.value(QStringLiteral("EMPRESA"));
    // The company changes only when the plan names one and the dataset has a current row to come
    // back to. In the other cases empresaAnterior_ stays null and the heading shows the company
    // already selected.
    if (!empresa.isNull() && Dados->Empresas->active() && !Dados->Empresas->isEmpty()) {
        // Has to be read before the locate below, which moves the cursor away from this row.
        empresaAnterior_ = Dados->Empresas->field(QStringLiteral("CODIGO")).value();
        Dados->Empresas->locate(QStringLiteral("CODIGO"), empresa);
    }
    w_Atendimento->caption = CampoFichaMarcacao(Dados->CPS1, "CODIGOCPS");

    db::Statement outros(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The LEFT JOIN keeps a procedure whose service is not in SERVICOS. Its name and type are then
    // null, so procedure 123 prints as "123-", and only when TipoExame is empty, since an empty
    // type matches no filter. The loop below reads the columns by position, so their order here
    // must stay in step with value(0), value(1) and value(2).
    outros.setSql(QStringLiteral("SELECT P.PROCEDIEMNTO, S.A_NOME, S.A_TIPO FROM MARCACAO_PROC P "
                                 "LEFT JOIN SERVICOS S ON (S.CODIGOSERV = P.ID_SERVICO) WHERE P.ID_MARCACAO = :NUMERO "
                                 "ORDER BY P.ID_MARCACAOPROC"));
    outros.param(QStringLiteral("NUMERO")).setValue(Numero);
    outros.execute();
    QStringList linhas;
    while (outros.next())
        if (TipoExame.isEmpty() || outros.value(2).toString() == TipoExame)
            linhas << outros.value(0).toString() + QStringLiteral("-") + outros.value(1).toString();
    w_outros2->lines = linhas;
    w_outros2->enabled = !linhas.isEmpty();
    // Switched on again at each print, because an earlier print of the same object with another
    // filter may have switched it off.
    w_NomePrincipal->enabled = true;
    if (!TipoExame.isEmpty()) {
        const QVariantMap principal = agenda::Linha(
            *Dados, QStringLiteral("SELECT A_CODAMB, GRUPOSUS, A_NOME, A_TIPO FROM SERVICOS WHERE CODIGOSERV = :C"),
            {{QStringLiteral("C"), marcacao_.value(QStringLiteral("CODIGOPROC"))}});
        // The main procedure is held to the same type filter as the list above. Code and group are
        // joined without a separator: "40", "02" and the name "X" give "4002-X". On another type
        // the label is disabled, and its old caption does not matter.
        if (texto(principal, "A_TIPO") == TipoExame)
            w_NomePrincipal->caption =
                texto(principal, "A_CODAMB") + texto(principal, "GRUPOSUS") + QStringLiteral("-") + texto(principal, "A_NOME");
        else
            w_NomePrincipal->enabled = false;
    }

    // A missing DATA or HORA converts to an invalid value with empty text, so only the hyphen is
    // left.
    w_datamarc->caption = marcacao_.value(QStringLiteral("DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral("-") +
                          hora(marcacao_.value(QStringLiteral("HORA"))).toString(QStringLiteral("hh:mm"));
    numeromarc->caption = texto(marcacao_, "NUMERO");
    db::DataSet* p = Dados->Paciente;
    // Each part before a separator is trimmed, so padding in a column does not open gaps in front
    // of the commas, the dash or the slash. The separators are fixed text and appear even when a
    // part is empty.
    w_Endereco->caption = CampoFichaMarcacao(p, "ENDERECO").trimmed() + QStringLiteral(", ") +
                          CampoFichaMarcacao(p, "NUMERO").trimmed() + QStringLiteral(", ") +
                          CampoFichaMarcacao(p, "BAIRRO").trimmed() + QStringLiteral(" - ") +
                          CampoFichaMarcacao(p, "CIDADE").trimmed() + QStringLiteral("/") + CampoFichaMarcacao(p, "UF");
    // The age at the appointment's date: the day the exam is authorized for.
    const QDate nasc = p->active() && !p->isEmpty() ? p->field(QStringLiteral("NASC")).asDate() : QDate();
    const QDate dia = marcacao_.value(QStringLiteral("DATA")).toDate();
    // Without a valid appointment date the age is counted to today; without a valid birth date the
    // label stays blank instead of showing a false age.
    w_Idade->caption = nasc.isValid() ? QString::number(globalpac::IdadeAnos(dia.isValid() ? dia : QDate::currentDate(), nasc))
                                      : QString();
    // This is the day of printing, not the day of the appointment.
    w_DataAutorizacao->caption = QStringLiteral("Autorizado em: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    w_Autorizador->caption = CampoFichaMarcacao(Dados->Vendedor, "A_NOME");
    w_MatriculaAutorizador->caption = CampoFichaMarcacao(Dados->Vendedor, "MATRICULA");
}

void TFicha_AutorizaProcedimento::local()
{
    const QVariant unidade = marcacao_.value(QStringLiteral("UNIDADENEGOCIO"));
    QVariantMap u;
    if (!unidade.isNull())
        u = agenda::Linha(*Dados,
                          QStringLiteral("SELECT NOME, UND_LOGRADOURO, UND_NUMERO_COMPL, UND_BAIRRO, UND_TELEFONE "
                                         "FROM UNIDADENEGOCIO WHERE CODIGO = :CODIGO"),
                          {{QStringLiteral("CODIGO"), unidade}});
    w_Texto->caption = QStringLiteral("Autorizo a ") + texto(u, "NOME") + QStringLiteral(" a realizar o exame abaixo");
    // The choice rests on the appointment having a unit key, not on the unit's row being found. An
    // appointment with a key therefore never shows the plan's address.
    if (!unidade.isNull()) {
        W_RZ->caption = w_Nome->caption = texto(u, "NOME");
        w_Endereco1->caption = texto(u, "UND_LOGRADOURO") + QStringLiteral(", ") + texto(u, "UND_NUMERO_COMPL");
        W_BAIRRO->caption = texto(u, "UND_BAIRRO");
        W_TELEFONE2->caption = texto(u, "UND_TELEFONE");
        return;
    }
    // Reached only without a unit: the plan itself is then the provider. Its row is queried again
    // because antesDeImprimir keeps its own copy in a local variable.
    const QVariantMap plano =
        agenda::Linha(*Dados, QStringLiteral("SELECT A_NOME, ENDERECO, BAIRRO, TELEFONE1 FROM CONVENIO WHERE CONVENIO = :C"),
                      {{QStringLiteral("C"), marcacao_.value(QStringLiteral("CONVENIO"))}});
    W_RZ->caption = w_Nome->caption = texto(plano, "A_NOME");
    w_Endereco1->caption = texto(plano, "ENDERECO");
    W_BAIRRO->caption = texto(plano, "BAIRRO");
    W_TELEFONE2->caption = texto(plano, "TELEFONE1");
}
