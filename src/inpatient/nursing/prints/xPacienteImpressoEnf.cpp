/*
 * Supplies two pieces that the nursing control prints share. LePacienteImpressoEnf turns one
 * attendance code into a plain value struct with the patient and insurance data, and idade works
 * out the age from it. RodapeImpressoEnf adds the page footer to a report and leaves its variable
 * texts to a callback that runs at print time. The two are independent: the footer reads the
 * logged user from Dados and takes nothing from the patient struct.
 */
#include "inpatient/nursing/prints/xPacienteImpressoEnf.h"

#include <QTime>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

int PacienteImpressoEnf::idade(const QDate& referencia) const
{
    return nascimento.isValid() ? IdadeAnos(referencia, nascimento) : 0;
}

PacienteImpressoEnf LePacienteImpressoEnf(db::Database& banco, db::Transaction* transacao, int codigocps)
{
    // Until a row is found the struct keeps its defaults, so an unknown attendance returns
    // encontrado = false with empty texts and codigopac 0. Callers that print without testing
    // encontrado get blanks, not an error.
    PacienteImpressoEnf p;
    db::Statement q(banco, transacao);
    q.setSql(QStringLiteral("SELECT P.CODIGOPAC, P.A_NOME, P.MAE, P.MATRICULA, P.NASC, C.A_DATAFAT, V.A_NOME, V.EMPRESA\n"
                            "FROM CPS1 C INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)\n"
                            "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO)\n"
                            "WHERE C.CODIGOCPS = :CODIGOCPS"));
    q.param("CODIGOCPS").setValue(codigocps);
    q.execute();
    if (!q.next())
        return p;
    p.encontrado = true;
    p.codigopac = q.value(0).toInt();
    p.nome = q.value(1).toString().trimmed();
    p.mae = q.value(2).toString().trimmed();
    p.matricula = q.value(3).toString().trimmed();
    // A NULL birth date becomes an invalid QDate, which idade turns into 0.
    p.nascimento = q.value(4).toDateTime().date();
    p.internacao = q.value(5).toDateTime();
    p.convenio = q.value(6).toString().trimmed();
    p.empresaConvenio = q.value(7).toInt();
    q.close();
    return p;
}

report::Band* RodapeImpressoEnf(report::Report& r, const QString& formulario)
{
    using report::px;
    const qreal w = r.page.contentWidth();
    report::Band* b = r.addBand(report::BandType::PageFooter, px(18));
    b->name = QStringLiteral("Rodape");
    b->addLabel(QRectF(0, px(2), px(60), px(14)), QStringLiteral("Horário: "));
    auto* hora = b->add<report::SystemData>(QRectF(px(60), px(2), px(60), px(14)), report::SystemKind::Time);
    hora->name = QStringLiteral("Hora");
    b->addLabel(QRectF(px(125), px(2), px(40), px(14)), QStringLiteral("Data: "));
    auto* data = b->add<report::SystemData>(QRectF(px(165), px(2), px(80), px(14)), report::SystemKind::Date);
    data->name = QStringLiteral("Data");
    report::Label* usuario = b->addLabel(QRectF(px(250), px(2), w / 2 - px(120), px(14)), {});
    usuario->name = QStringLiteral("Impressao");
    auto* pagina = b->add<report::SystemData>(QRectF(w - px(230), px(2), px(100), px(14)), report::SystemKind::PageNumber);
    pagina->name = QStringLiteral("Pagina");
    report::Label* documento = b->addLabel(QRectF(w - px(125), px(2), px(125), px(14)), {});
    documento->alignment = Qt::AlignRight;
    // User and title are read when the band prints, not when it is built, so a title set after
    // this call still reaches the footer. The lambda holds r by reference and the labels by
    // pointer, so it must not outlive the report. formulario is copied because the caller passes a
    // temporary.
    b->beforePrint = [usuario, documento, &r, formulario](report::Band&, bool&) {
        const QString nome = Dados && Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()
                                 ? Dados->Vendedor->field(QStringLiteral("A_NOME")).asString().trimmed()
                                 : QString();
        usuario->caption = QStringLiteral("Impressão:") + nome;
        // The document as its reader knows it: its title, never its layout's internal name.
        const QString titulo = report::titleInWords(r.title);
        // The form name serves only when the report's title yields no words.
        documento->caption = titulo.isEmpty() ? report::titleInWords(formulario) : titulo;
    };
    return b;
}
