// What every paper of an inpatient stay shares: the company header, the footer with the
// user, the header on the plan's company for one print, the preview without minimise
// button or the direct print, and the output of the attendance record's prints (its
// combined report, its PDF folder or the preview).
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <map>
#include <memory>
#include <vector>

#include "data/atendimento/xPedidoImpressaoCPS.h"
#include "platform/report/CompositeReport.h"

namespace db {
class DataSet;
}

namespace report {
class Band;
class Label;
class Picture;
class Report;
}  // namespace report

// The company header at the top of `banda`: RAZAOSOCIAL, "Endereço:", "Cidade..:",
// "CNPJ:", "Telefone:", "E-mail..:" and the LOGO, filled from the current company at
// each print by `Preenche`.
class CabecalhoEmpresaInternacao {
public:
    CabecalhoEmpresaInternacao(report::Band& banda, qreal largura);
    void Preenche();
    report::Label *RazaoSocial, *Endereco, *Cidade, *CNPJ, *Telefone, *Email;
    report::Picture* Logo;
    static constexpr qreal kAltura = 62;   // points used at the top of the band
};

// The footer: "Página:", "Data: ", "Horário: ", the user's name (or nickname when
// `apelido` and the user has one) and the document's name as its reader knows it: the
// report's title in words, else `identificador` when that is in words; never a layout's
// internal name.
class RodapeInternacao {
public:
    RodapeInternacao(report::Report& relatorio, const QString& identificador, bool apelido = false);
    void Preenche();
    report::Label *Usuario, *Identificador;
    report::Band* Banda;
    bool apelido;

private:
    report::Report& relatorio_;
    QString identificador_;
};

// The caption and value labels of a print form (Arial 8, bold captions), the values
// kept by name for the form's hooks and for the tests.
class ControlesFicha {
public:
    report::Label* rotulo(report::Band* banda, qreal x, qreal y, qreal w, const QString& texto,
                          const char* nome = nullptr);
    report::Label* valor(report::Band* banda, qreal x, qreal y, qreal w, const char* nome);
    report::Label* busca(const QString& nome) const;
    void poe(const char* nome, const QString& texto);

private:
    std::map<QString, report::Label*> valores_;
};

// The page header of the papers that close a stay: the company header, the title, the
// discharge date and time (with their captions), the company's city/UF and the
// attendance. Returns the band; the company header is `*cabecalho`.
report::Band* CabecalhoAltaInternacao(report::Report& relatorio, ControlesFicha& c,
                                      CabecalhoEmpresaInternacao*& cabecalho, const QString& titulo,
                                      const QString& rotuloData, const QString& rotuloHora);

// The user's name, or nickname when asked and set.
QString UsuarioDoRodape(bool apelido);

// Previews (without minimise button) or, `direto`, prints the report.
void MostraImpressaoInternacao(report::Report& relatorio, bool direto = false);
// The report where the attendance record's request sends it: the preview, the printer, its
// PDF file or its composite (which keeps a reference: the form must outlive the job).
void EntregaPedidoInternacao(report::Report& relatorio, const PedidoImpressaoCPS& pedido);

// The attendance record's combined report while it gathers prints: the forms added are
// kept alive until the next gathering starts.
class RelatorioCombinadoProntuario {
public:
    report::CompositeReport composto;
    void Adiciona(std::unique_ptr<report::Report> relatorio);
    // A gathering starts: the forms kept for the previous one go (the composite lists none then).
    void Recomeca();
    const std::vector<std::unique_ptr<report::Report>>& guardados() const { return guardados_; }

private:
    std::vector<std::unique_ptr<report::Report>> guardados_;
};

// Where a print of the attendance record goes: the combined report when one gathers,
// else `pastaPdf` + "/prontuario_" + attendance + "/" + `arquivo` when a folder is set,
// else the preview.
struct SaidaProntuario {
    RelatorioCombinadoProntuario* combinado = nullptr;
    QString pastaPdf;
};
// The file `arquivo` in the attendance's folder under `pastaPdf`, the folder made when
// missing; "" when no folder is set.
QString ArquivoDoProntuario(const SaidaProntuario& saida, int codigocps, const QString& arquivo);
enum class DestinoProntuario { Combinado, Pdf, Previa, Falhou };
DestinoProntuario EntregaImpressaoProntuario(std::unique_ptr<report::Report> relatorio, const SaidaProntuario& saida,
                                             int codigocps, const QString& arquivo);

// The pages of the signed record a signer signs when a form's summary prints on
// `pagina`: page 1 alone on page 1; on a later page, page 1 and that page.
std::vector<int> PaginasAssinadasInternacao(int pagina);
// Records them for attendance `prontuario` through the data module (once per record,
// signer and page); nothing for an empty CPF.
void AssinaPaginasInternacao(int prontuario, const QString& cpf, const std::vector<int>& paginas,
                             const QString& relatorio);

// Readings the stay's prints share.
namespace impint {
// A column of the current row of a shared dataset ("" / null when closed, empty or unknown).
QString campo(db::DataSet* ds, const char* coluna);
QVariant valorDe(db::DataSet* ds, const char* coluna);
// "dd/mm/yyyy", "" for null.
QString data(const QVariant& v);
// A column's text: a binary column's RTF as plain text, any other value as it is ("" for null).
QString textoDaColuna(const QVariant& v);
// The lines of a text column written as RTF or as plain text (one empty line for none).
QStringList linhasDoTexto(const QVariant& v);
QString parametro(const char* nome);
// The first row of a bound select on the main database, by column alias (empty without one).
QVariantMap linha(const QString& sql, const QVariantMap& params);
// The shared attendance on `codigocps`, its patient fixed and the plan located; false without it.
bool posicionaAtendimento(int codigocps);
// "Não é possivel a Impressão sem a Especialidade..." and db::Abort without CPS1.ESPECIALIDADE.
void exigeEspecialidade();
// The values every stay's form prints alike from the shared attendance, patient, plan
// and company, into the labels of these names that the form has: CODIGOCPS, A_NOME,
// CODIGOPAC, NASC, IDADE (guarded, at the admission date), NATURALIDADE, SEXO, TELEFONE,
// MAE, SEGURADO, IDENTIDADE, TRABALHO, MATRICULA, AUTORIZA, A_GUIA, CONVENIO, CODCRED,
// A_CID, CIDDESCR, A_DATAFAT, A_HORA, DATASAIDA, HORASAIDA, CIDADEUF, PRONTUARIO.
void poeAtendimento(ControlesFicha& k);
// "hh:mm" of a time column, "" for null.
QString hora(const QVariant& v);
// CID.DESCR of the code ("" when unknown).
QString descricaoCid(const QString& cid);
// TISS114.DESCRICAO of the discharge type ("" when empty or unknown).
QString descricaoTiss(const QString& codigo);
// SERVICOS.A_NOME of the code in the shared plan's fee tables (TABHON or TABTAXA).
QString nomeProcedimento(const QString& codamb);
// What both discharge notices fill alike at each print from the shared attendance: the
// company header and the footer, the attendance's values (poeAtendimento), the
// RECURSOPUBLICO line of a plan paid with public resources and the ward and bed at the
// discharge (leitoDaAlta).
void preencheAvisoAlta(CabecalhoEmpresaInternacao& cabecalho, RodapeInternacao& rodape, ControlesFicha& k,
                       QString& ala, QString& leito);
// The ward and bed of the shared attendance at its discharge (DATASAIDA + HORASAIDA):
// a move later that day does not count; without a bed, no ward and "Leito de Observação".
void leitoDaAlta(QString& ala, QString& leito);
// The names of the shared attendance's ward and bed.
void alaELeito(QString& ala, QString& leito);
}  // namespace impint
