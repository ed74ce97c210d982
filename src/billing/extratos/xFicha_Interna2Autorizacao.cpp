// The authorization block of the inpatient statement: printed once, on the first page.
#include <QDateTime>
#include <QImage>
#include <map>

#include "billing/extratos/xCaixasAutorizacao.h"
#include "billing/extratos/xFicha_Interna2.h"
#include "printing/xImpressoInternacao.h"
#include "billing/pricing/xApelidoProc.h"
#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "billing/extratos/xBlocoTexto.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"

namespace {
namespace WS_UNIDADE {

// The date decides everything here: a column that is absent or null gives an empty text even when
// the hour is filled. The hour is optional and is appended after a space, so 5 March 2024 with
// 14:30 gives "05/03/2024 14:30" and without an hour just "05/03/2024".
QString dataHora(db::DataSet& ds, const char* data, const char* hora)
{
    db::Field* d = ds.findField(QString::fromLatin1(data));
    db::Field* h = ds.findField(QString::fromLatin1(hora));
    if (!d || d->isNull())
        return {};
    return d->asDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
           (h && !h->isNull() ? u' ' + h->asDateTime().toString(QStringLiteral("hh:mm")) : QString());
}

// One column of the first row of a bound query, empty without a row.
QString primeiro(const QString& sql, const QVariantMap& valores)
{
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(sql);
    // Each key of the map is bound as a named parameter, so the keys must match the placeholders
    // of the SQL. No row and a null column both come back as an empty text, and the callers cannot
    // tell them apart.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.param(it.key()).setValue(it.value());
    q.execute();
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// The hospital's stamp of the images database; null when there is none.
QImage carimbo()
{
    // The images live in a separate database that may not be connected; without it the form prints
    // with no stamp instead of following a null pointer.
    if (!SGBD || !SGBD->Imagens)
        return {};
    db::Statement s(*SGBD->Imagens, SGBD->TransImagens);
    s.setSql(QStringLiteral("SELECT FIRST 1 IMAGEM FROM IMAGENS WHERE TIPO = :TIPO AND UPPER(NOME) = :NOME"));
    s.param(QStringLiteral("TIPO")).setValue(QStringLiteral("empresa"));
    s.param(QStringLiteral("NOME")).setValue(QStringLiteral("CARIMBO"));
    s.execute();
    QImage imagem;
    // With no row, or with bytes that cannot be decoded, the image stays null, which is what the
    // caller receives as "no stamp".
    if (s.next())
        imagem.loadFromData(s.value(0).toByteArray(), "JPEG");
    s.close();
    return imagem;
}

}  // namespace WS_UNIDADE
}  // namespace

// The disallowance layout's version of the block, six entries in printing order. Discharge reason,
// accommodation and instalment come from the first selected period alone, while the charging dates
// span all periods. Prepara must therefore have filled periodos_ and the two dates; without a
// period the reason stays blank and the instalment prints 0.
QStringList TFicha_Interna2::textosAutorizacaoGlosa() const
{
    using impresso_internacao::data;
    using impresso_internacao::texto;
    db::DataSet& cps = *Dados->CPS1;
    db::DataSet& pac = *Dados->Paciente;
    const extrato::Periodo* p = periodos_.empty() ? nullptr : &periodos_.front();
    static const std::map<QString, QString> destinos{
        {QStringLiteral("1"), QStringLiteral("Alta")},           {QStringLiteral("2"), QStringLiteral("Obito")},
        {QStringLiteral("3"), QStringLiteral("Transferência")},  {QStringLiteral("4"), QStringLiteral("Suspensa")},
        {QStringLiteral("5"), QStringLiteral("A Pedido")}};
    const QString motivo = p ? p->motivoAlta : QString();
    const auto d = destinos.find(motivo);
    // An empty reason leaves the destination blank, while a filled one outside the map counts as a
    // partial account: "2" prints "Obito", "9" prints "Parcial".
    const QString destino = motivo.isEmpty() ? QString() : d == destinos.end() ? QStringLiteral("Parcial") : d->second;
    // The accommodation's mark: intensive care by the treatment's type, else ward or apartment.
    const QString acomodacao = p && p->tipoTratamento == QLatin1String("3") ? QStringLiteral("6 - UTI")
                               : p && p->tipoGuia == QLatin1String("1")     ? QStringLiteral("2 - Enfermaria 2 Leitos")
                                                                            : QStringLiteral("4 - Apartamento");
    QStringList caixas;
    // The mark is found by comparing whole texts, so these captions must stay identical, letter
    // for letter, to those assigned to acomodacao, or no box is ticked. A first period with
    // treatment type "3" gives "(X) 6 - UTI" and "( ) " before the other four.
    for (const QString& c : {QStringLiteral("1 - Quarto Individual"), QStringLiteral("2 - Enfermaria 2 Leitos"),
                             QStringLiteral("3 - Enfermaria 3 ou + Leitos"), QStringLiteral("4 - Apartamento"),
                             QStringLiteral("6 - UTI")})
        caixas << (c == acomodacao ? QStringLiteral("(X) ") : QStringLiteral("( ) ")) + c;
    QStringList atendimento;
    for (const QString& c : {QStringLiteral("6 - Clínico"), QStringLiteral("7 - Cirúrgico"),
                             QStringLiteral("8 - Maternidade/Pré-Natal"), QStringLiteral("9 - Acid. Trabalho"),
                             QStringLiteral("11 - Med. Operacional")})
        atendimento << (c == QStringLiteral("6 - Clínico") ? QStringLiteral("(X) ") : QStringLiteral("( ) ")) + c;
    return {QStringLiteral("Sexo do Paciente: ") + texto(pac, "SEXO").trimmed() + QStringLiteral("  Titular: ") +
                texto(pac, "SEGURADO").trimmed() + QStringLiteral("  Nasc. do Paciente: ") + data(pac, "NASC") +
                QStringLiteral("  Validade do Cartão de Identificação: ") + data(cps, "A_VALIDADE"),
            QStringLiteral("Validade da Guia Até: ") + data(cps, "VALIDGUIA") + QStringLiteral("  Local da Emissão: ") +
                texto(cps, "LOCALGUIA").trimmed() + QStringLiteral("  nº da Autoriz.: ") + texto(cps, "AUTORIZA").trimmed() +
                QStringLiteral("  Data da Autorização: ") + data(cps, "DATAAUTORIZA"),
            QStringLiteral("Diagnostico(s): ") + impresso_internacao::textoPuro(cps, "DIAGNOSTICO"),
            QStringLiteral("Entrada Dia ") + WS_UNIDADE::dataHora(cps, "A_DATAFAT", "A_HORA") + QStringLiteral("  Saida Dia ") +
                WS_UNIDADE::dataHora(cps, "DATASAIDA", "HORASAIDA") + QStringLiteral("  Periodo de Cobrança De ") +
                inicioCobranca_.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ") +
                fimCobranca_.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  Nº Parcela: ") +
                QString::number(p ? p->parcela : 0) + QStringLiteral("  Destino: ") + destino,
            caixas.join(QStringLiteral("  ")), atendimento.join(QStringLiteral("  "))};
}

// The ordinary statement's version of the block. The entries are appended in printing order and
// mix fixed notices with data from the current rows of CPS1, Convenio and Paciente, so those must
// stand on the printed attendance before the band runs.
QStringList TFicha_Interna2::textosAutorizacao() const
{
    namespace u = WS_UNIDADE;
    db::DataSet& cps = *Dados->CPS1;
    db::DataSet& plano = *Dados->Convenio;
    QStringList t;
    t << QStringLiteral("Exija a apresentação do cartão de identificação conjuntamente com a carteira de identidade");
    t << QStringLiteral("A autorização concedida está lastreada no diagnóstico indicado no relatório médico. Eventuais "
                        "cobranças divergentes do autorizado, deverão ser justificadas para analise. O beneficiário só "
                        "esta obrigado a assinar esta guia após o seu preenchimento");
    t << QStringLiteral("Verifique a elebigilidade do Paciente");
    t << QStringLiteral("Entrada ") + u::dataHora(cps, "A_DATAFAT", "A_HORA") + QStringLiteral("    Saida ") +
             u::dataHora(cps, "DATASAIDA", "HORASAIDA");
    t << QStringLiteral("Nº do RG do Beneficiário ou Responsável: ") + impresso_internacao::texto(*Dados->Paciente, "IDENTIDADE").trimmed() +
             QStringLiteral("    CID: ") + impresso_internacao::texto(cps, "A_CID").trimmed();

    // The main service: the plan's emergency code for an emergency consultation.
    static const QStringList consultas{QStringLiteral("01010014"), QStringLiteral("00010014"), QStringLiteral("10101012"),
                                       QStringLiteral("10101020"), QStringLiteral("10101039")};
    const QString principal = impresso_internacao::texto(cps, "PRINCIPAL").trimmed();
    const QString emergencia = impresso_internacao::texto(plano, "CODEMERG").trimmed();
    QString codigo;
    // Three conditions must hold together: the main service is one of the listed consultations,
    // CODIGOPLA is "2" and the plan has an emergency code. Otherwise the service's own code is
    // printed, after ApelidoProc has had the chance to replace it for this plan.
    if (consultas.contains(principal) && impresso_internacao::texto(cps, "CODIGOPLA").trimmed() == QLatin1String("2") && !emergencia.isEmpty())
        codigo = MascaraCodigo8(emergencia);
    else
        codigo = MascaraCodAmb(conta::ApelidoProc(*Dados, principal));
    // The name is searched by the original code, not by the alias or emergency code printed beside
    // it. The plan's fee table TABHON comes first, and TABTAXA is tried when that gives no name;
    // if both fail, the line keeps the code alone.
    QString servico = u::primeiro(QStringLiteral("SELECT FIRST 1 A_NOME FROM SERVICOS WHERE A_CODAMB = :A AND TABELA = :T"),
                                  {{QStringLiteral("A"), principal}, {QStringLiteral("T"), plano.field(QStringLiteral("TABHON")).value()}});
    if (servico.isEmpty())
        servico = u::primeiro(QStringLiteral("SELECT FIRST 1 A_NOME FROM SERVICOS WHERE A_CODAMB = :A AND TABELA = :T"),
                              {{QStringLiteral("A"), principal}, {QStringLiteral("T"), plano.field(QStringLiteral("TABTAXA")).value()}});
    t << QStringLiteral("Serviço Principal: ") + codigo + QStringLiteral(" ") + servico;

    const QVariantMap medico{{QStringLiteral("M"), cps.field(QStringLiteral("MEDRESP")).value()}};
    // The lookup helper returns one column, so the doctor's number, name and state take three
    // queries with the same parameter. An unknown doctor leaves these parts blank. In the
    // specialty query, a null PL or NOME makes the whole concatenation null, and so an empty text.
    t << QStringLiteral("Médico: CRM ") +
             u::primeiro(QStringLiteral("SELECT A_CREMEB FROM MEDICOS WHERE A_MEDICOS = :M"), medico) + u' ' +
             u::primeiro(QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :M"), medico) + u' ' +
             u::primeiro(QStringLiteral("SELECT UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :M"), medico) +
             QStringLiteral("    Especialidade: ") +
             u::primeiro(QStringLiteral("SELECT TRIM(PL) || '-' || TRIM(NOME) FROM ESPECIALIDADE WHERE CODESP = :E"),
                         {{QStringLiteral("E"), impresso_internacao::texto(cps, "ESPECIALIDADE").trimmed()}});

    // A plan whose FROMCONVENIO is 1 gets a suffix on the attendance number: 1234 prints as
    // "1234.01".
    const QString atendimento = impresso_internacao::texto(cps, "CODIGOCPS").trimmed() +
                                (plano.field(QStringLiteral("FROMCONVENIO")).asInteger() == 1 ? QStringLiteral(".01")
                                                                                              : QString());
    // An open period runs to today.
    const QDateTime fim = fimCobranca_.isValid() && fimCobranca_ >= inicioCobranca_ ? fimCobranca_
                                                                                     : QDateTime::currentDateTime();
    QString trava;
    BuscaParametro(QStringLiteral("TravaTratDias"), trava);
    // With TravaTratDias empty the line shows the dates gathered from the periods; with any text
    // in it, the dates asked for in the request. Both ends test the same parameter, so a window
    // never mixes the two sources.
    const QString de = trava.isEmpty() ? inicioCobranca_.toString(QStringLiteral("dd/MM/yyyy"))
                                       : pedido_.de.toString(QStringLiteral("dd/MM/yyyy"));
    const QString ate = trava.isEmpty() ? fim.toString(QStringLiteral("dd/MM/yyyy"))
                                        : pedido_.ate.toString(QStringLiteral("dd/MM/yyyy"));
    t << QStringLiteral("Atendimento: ") + atendimento + QStringLiteral("    Periodo de Cobrança De ") + de +
             QStringLiteral(" até ") + ate + QStringLiteral("    UTI Inicio ") + de + QStringLiteral(" Fim ") + ate;
    // The instalment is padded to two digits: 3 prints "03", 12 prints "12", and an account
    // without periods "00".
    t << QStringLiteral("Parcela: ") +
             QStringLiteral("%1").arg(periodos_.empty() ? 0 : periodos_.front().parcela, 2, 10, QLatin1Char('0')) +
             QStringLiteral("    ") + pedido_.tipoAtend;

    // This method only collects the trimmed field values; MarcaCaixas decides which boxes are
    // ticked and returns the finished captions, so a change to the ticking rules belongs there.
    extrato::DadosCaixas dados;
    dados.tipoAcomodacao = impresso_internacao::texto(cps, "TIPOACOMODACAO").trimmed();
    dados.aTipo = impresso_internacao::texto(cps, "A_TIPO").trimmed();
    dados.tipoAtend = impresso_internacao::texto(cps, "TIPOATEND").trimmed();
    dados.tipoAtend1 = impresso_internacao::texto(cps, "TIPOATEND1").trimmed();
    // The setting is read per plan, from a section named "CONVENIO" followed by the plan's code,
    // and only "S" turns it on.
    dados.naoMudarTipoAtend = BuscaParametroSistema(QStringLiteral("CONVENIO") + impresso_internacao::texto(plano, "CONVENIO").trimmed(),
                                                    QStringLiteral("NaoMudarTipoAtend")) == QLatin1String("S");
    dados.motivo = impresso_internacao::texto(cps, "MOTIVO").trimmed();
    const extrato::Caixas caixas = extrato::MarcaCaixas(dados);
    // The attendance boxes are split over two lines: the first seven here, the remainder on the
    // next. Both cuts must use the same number, or boxes are lost or printed twice.
    t << caixas.atendimento.mid(0, 7).join(QStringLiteral("  "));
    t << caixas.atendimento.mid(7).join(QStringLiteral("  "));
    t << caixas.acomodacao.join(QStringLiteral("  ")) + QStringLiteral("    Parcela ") + caixas.parcela;
    t << caixas.alta.join(QStringLiteral("  "));
    return t;
}

// Only builds the band and its elements; the contents are read in beforePrint. The layout can thus
// exist before any attendance is chosen, and each output shows the rows current at that moment.
void TFicha_Interna2::montaAutorizacao(qreal largura)
{
    QRBand5 = addBand(report::BandType::ColumnHeader, 8);
    QRBand5->name = QStringLiteral("QRBand5");
    auto* texto = extrato::BlocoTexto(*QRBand5, largura);
    // The stamp and the provider's signature text stand beside the texts, at the right.
    Assinatura = QRBand5->add<report::Picture>(QRectF(largura - 40, 0, 40, 20));
    Assinatura->name = QStringLiteral("Assinatura");
    Assinatura->stretch = true;
    Assinatura->keepRatio = true;
    // The name starts at 21 mm, just below the stamp's 20 mm, and the cost price mark at 25 mm,
    // below the name's 4 mm, so the three do not overlap.
    w_ASS = QRBand5->addLabel(QRectF(largura - 60, 21, 60, 4), QString());
    w_ASS->name = QStringLiteral("w_ASS");
    w_ASS->alignment = Qt::AlignRight;
    w_Custo2 = QRBand5->addLabel(QRectF(largura - 60, 25, 60, 4), QString());
    w_Custo2->name = QStringLiteral("w_Custo2");
    w_Custo2->alignment = Qt::AlignRight;
    QRBand5->beforePrint = [this, texto](report::Band&, bool&) {
        texto->lines = glosa_ ? textosAutorizacaoGlosa() : textosAutorizacao();
        // The disallowance layout carries no stamp: it skips the query and also disables the
        // picture. Both are set again at each run of the handler, so nothing remains from an
        // earlier output.
        Assinatura->image = glosa_ ? QImage() : WS_UNIDADE::carimbo();
        Assinatura->enabled = !glosa_;
        db::DataSet& emp = *Dados->Empresas;
        // The company's name appears as signature only when the company's ASSINATURA is "S" and
        // the attendance's A_SITUACAO is not "4"; otherwise the caption is emptied.
        const bool assina = !glosa_ && impresso_internacao::texto(emp, "ASSINATURA").trimmed() == QLatin1String("S") &&
                            impresso_internacao::texto(*Dados->CPS1, "A_SITUACAO").trimmed() != QLatin1String("4");
        w_ASS->caption = assina ? impresso_internacao::texto(emp, "RAZAOSOCIAL").trimmed() : QString();
        w_Custo2->caption = pedido_.precoCusto && !glosa_ ? QStringLiteral("Preço de Custo") : QString();
    };
    // Once per report: the first page only.
    QRBand5->afterPrint = [](report::Band& banda, bool impresso) {
        // The band switches itself off only after it was really printed, so one that was
        // suppressed is not lost for the next page.
        if (impresso)
            banda.enabled = false;
    };
}
