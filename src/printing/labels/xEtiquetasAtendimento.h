// The raw labels and forms of the attendance record, each a function from the attendance's
// values to the lines its job writes over EtiquetaPorta (the EPL2 commands already end in
// CR LF and get the line's own). Every value goes through the label channel's cleaning for
// its language, so no name can end a field or start a command of the layout.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

// The values of the shared datasets the labels print, as the record has them positioned.
struct DadosEtiquetaAtendimento {
    // CPS1
    int codigocps = 0;
    QString codigopacCps;   // CPS1.CODIGOPAC
    QDate datafat;          // CPS1.A_DATAFAT
    QTime hora;             // CPS1.A_HORA
    QString matriculaCps;   // CPS1.MATRICULA
    QString nomeMedico;     // CPS1.NOMEMEDICO
    QString convenioCodigo; // CPS1.CONVENIO
    QString principal;      // CPS1.PRINCIPAL
    QString nomeCps;        // CPS1.A_NOME
    QString sexoCps;        // CPS1.SEXO
    QString tipoCps;        // CPS1.A_TIPO
    int codigopla = 0;      // CPS1.CODIGOPLA
    QString guia;           // CPS1.A_GUIA
    QString versao;         // CPS1.VERSAO
    // Paciente
    QString nome, codigopac, matricula, bairro, cidade, uf, cep, endereco, numero, complemento, sexo, segurado,
        identidade, telefone, mae, cpf;
    QDate nasc, validade;
    // Convenio, ConvPlano
    QString convenioNome;
    int fromconvenio = 0;
    QString planoDescricao;
    // Empresas
    QString razaoSocial, apelido, empresaEndereco, empresaBairro, empresaCidade, empresaUf, empresaTelefone;
    // The record's own texts: the plan field (w_Convenio2), the attendance type (w_TipoAtende),
    // the bed's name and its type text.
    QString textoConvenio, textoTipoAtende, leito, tipoLeito;
};

// The options the settings and prompts give the layouts.
struct OpcoesEtiqueta {
    bool idadeCompleta = false;   // parameter idadecompleta "S"
    QDateTime agora;              // the current date and time of the ages and sheets
};

namespace EtiquetasAtendimento {

// "U.T.I." ... "Day Hospital" of OcupLeito2020's bed type, empty for any other.
QString TipoLeito(int tipo);

// Plain text (dot-matrix).
QStringList Atendimento(const DadosEtiquetaAtendimento& d, const OpcoesEtiqueta& o);
QStringList Simples(const DadosEtiquetaAtendimento& d);
// Half the quantity rounded up rows of two labels (an odd last row the left one only),
// then SUB.
QStringList InternadoDupla(const DadosEtiquetaAtendimento& d, const OpcoesEtiqueta& o, int quantidade);
QStringList FichaContinua(const DadosEtiquetaAtendimento& d, const OpcoesEtiqueta& o);

// ZPL.
QStringList Bematech(const DadosEtiquetaAtendimento& d, int quantidade);
QStringList GT420t(const DadosEtiquetaAtendimento& d);

// One exam item of the attendance for the ZPL bench labels.
struct ExameBancada {
    QString mnemonico;   // SERVICOS.LAB
    QString bancada;     // BANCADAEXAME.COD_BANCADA, empty when none
};
// One job per run of equal bench (the rows in bench order); none without exams.
std::vector<QStringList> BancadasZPL(const DadosEtiquetaAtendimento& d, const std::vector<ExameBancada>& exames);

// EPL2, standard attendance label: one job per label.
struct OpcoesEtiquetaPadrao {
    bool zebraInterna = false;     // EtiqZebraInterna "S"
    bool semCodigoBarras = false;  // NãoExibirCodBarraEtiquetaPadrao "S"
    QString sufixoData;            // " Data Imp.: ..." / " Imp.: ..." or empty
};
QStringList Padrao(const DadosEtiquetaAtendimento& d, const OpcoesEtiqueta& o, const OpcoesEtiquetaPadrao& p);

// EPL2 laboratory labels, by their column: 'P' patient file, 'F' patient file only
// ("LAB"), 'V' vertical, 'S' and 'N' the two bench models. `exames` is the bench's list
// (empty for P and F); `nip` the "NIP" caption of model S (SelLabBancExame not "S").
struct OpcoesEtiquetaLab {
    char coluna = 'P';
    int esquerda = 0;
    QDate coleta;
    QString exames;
    bool nip = true;
};
// Empty for a column no model names (no job is sent).
QStringList Laboratorio(const DadosEtiquetaAtendimento& d, const OpcoesEtiquetaLab& l);
// The column of a bench label: 'V' when EtiqLabVertical is "S", else ModeloEtqCPSladocb
// "S" or "N"; 0 for any other model.
char ColunaBancada(const QString& etiqLabVertical, const QString& modelo);

// The dot-matrix laboratory request receipt; `exames` one list per bench row.
QStringList ComprovanteLab(const DadosEtiquetaAtendimento& d, const std::vector<QStringList>& exames);

}  // namespace EtiquetasAtendimento
