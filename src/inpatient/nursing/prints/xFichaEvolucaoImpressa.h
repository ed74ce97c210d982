// What the four evolution print layouts share: the company header, the patient block
// with the ward and bed at the first note, one detail band per note (date, the
// vital-sign line, the note, the author's block), the band of a signed note (hash and
// the QR code of its consultation page), and the footer. Each layout is a class of its
// own that picks its differences here; the opener replaces the selection of `Evolucao`,
// sets `w_Titulo` and previews, prints or exports.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Band;
class Barcode;
class Label;
class Picture;
class RichText;
}  // namespace report

enum class ModeloEvolucaoImpressa { Paisagem, R2, Retrato, OutInf };

class FichaEvolucaoImpressa : public report::Report {
public:
    explicit FichaEvolucaoImpressa(ModeloEvolucaoImpressa modelo);
    ~FichaEvolucaoImpressa() override;

    ModeloEvolucaoImpressa modelo() const { return modelo_; }

    // The rows: the opener sets its select (SelecaoEvolucaoImpressa() and its conditions).
    std::unique_ptr<db::DataSet> Evolucao;
    // The select of every layout: the note, its attendance and patient.
    static QString SelecaoEvolucaoImpressa();
    // Selects one note by its key, in date order.
    void SelecionaEvolucao(int evolucao);

    QString w_Titulo = QStringLiteral("Evolução Médica");
    // "NaoExibirRodapeEvol" as read at the start of the run.
    QString rodape;
    // The admission-history band of the intensive-care layout.
    bool MostraAdmissao = true;
    // The length of stay ("N - Dias") of the landscape layout, where the installation shows it.
    bool MostraPermanencia = false;

    // Computed once per run.
    QString Leito, Idade;
    bool eletronico() const { return eletronico_; }

    report::Band *Cabecalho = nullptr, *Colunas = nullptr, *Detalhe = nullptr, *BandaAssinaturaEletronica = nullptr,
                 *Historico = nullptr, *RegistrosUTI = nullptr, *Rodape = nullptr;
    report::Label *Titulo = nullptr, *ALeito = nullptr, *W_PERM = nullptr, *QRLabel18 = nullptr;
    report::Label *DataHora = nullptr, *DiaSemana = nullptr, *Numero = nullptr;
    report::RichText* Conteudo = nullptr;
    // Author block of the hand-signature layout and of the signed band.
    report::Label *Nome = nullptr, *Funcao = nullptr, *Registro = nullptr, *LinhaAssinatura = nullptr;
    report::Picture* Rubrica = nullptr;
    report::Label *NomeB = nullptr, *FuncaoB = nullptr, *RegistroB = nullptr;
    report::Picture* RubricaB = nullptr;
    report::Label *Hash = nullptr, *Consulte = nullptr;
    report::Barcode* QRCode = nullptr;

private:
    struct Autor {
        bool encontrado = false;
        QString nome, funcao, registro, conselho;
        QImage rubrica;
    };

    void MontaCabecalho();
    void MontaDetalhe();
    void MontaAssinada();
    void MontaIntensivo();
    void MontaRodape();
    void IniciaExecucao();
    void PreencheDetalhe();
    void PreencheAssinada(report::Band& banda, bool& imprime);
    Autor AutorDaNota(int usuario, const QString& tipo);
    QString LeitoDaNota(const QDateTime& momento, int codigocps, int codigopla) const;
    QString UsuarioImpressao() const;

    ModeloEvolucaoImpressa modelo_;
    bool eletronico_ = false;
    QString web_, baseConsulta_;
    QHash<int, Autor> autores_;
    // Read once per run from the first row.
    QString nomePaciente_, nascimento_, convenio_, atendimento_, prontuario_, admissao_, sexo_, cpf_;
    report::Label *cabNome_ = nullptr, *cabNasc_ = nullptr, *cabIdade_ = nullptr, *cabConvenio_ = nullptr,
                  *cabAtendimento_ = nullptr, *cabProntuario_ = nullptr, *cabAdmissao_ = nullptr,
                  *cabSexo_ = nullptr, *rodapeUsuario_ = nullptr, *rodapeEvolucao_ = nullptr;
    report::Label *empresa_[6] = {};
    report::Picture* logo_ = nullptr;
    report::RichText* historico_ = nullptr;
    report::Label* registros_ = nullptr;
};
