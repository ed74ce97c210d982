// Routines for the world outside the database: the per-attendance record folder, file
// downloads, and the map page of an address.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The current attendance lives in the main data module, above this library: the module
// assigns this reader of its code (CPS1.CODIGOCPS) when it is created; unassigned,
// PastaProntuario makes no attendance subfolder.
std::function<QString()>& LeitorAtendimentoAtual();

// `pasta` becomes the folder of the parameter "pasta_prontuario" after the subfolder
// "prontuario_" + the current attendance's code was made inside it (with missing
// parents). When the folder does not exist: the error "A pasta não foi encontrada
// Impossivel continuar.\rpasta: " + the folder, and `pasta` becomes empty.
void PastaProntuario(QString& pasta);

// True when the whole file arrived (http or https, bounded wait); false on any failure,
// leaving no partial file behind.
bool BaixaArquivoURL(const QString& url, const QString& arquivo);

// The map page of an address in the browser, for the cities the map service covers;
// otherwise the error "Cidade ainda não Disponível".
void AbreMapaEndereco(const QString& rua, const QString& cidade, const QString& uf);
// The address AbreMapaEndereco opens, empty for a city the service does not cover.
QString EnderecoMapa(const QString& rua, const QString& cidade, const QString& uf);
// Base address of the map service: set at start-up, else [servicos] mapas of config.ini
// beside the program.
void DefineEnderecoServicoMapas(const QString& endereco);

// A stored document opened with the program the desktop associates with its kind. Only
// documents and pictures open (PDF, DOC, DOCX, XLS, XLSX, ODT, RTF, TXT, XML, EML, JPG,
// JPEG, BMP, PNG, TIF; "application/pdf" reads as PDF, an empty kind as JPG); any other
// kind gets the error "Tipo de arquivo não permitido para abrir: " + kind. The content
// is written under a generated name in a private temporary folder (owner only, the file
// readable by its owner alone) and handed to the opener. False when nothing was opened.
bool AbreDocumentoGuardado(const QByteArray& conteudo, const QString& tipo);
// Whether a kind may be opened.
bool TipoPermitidoAbrir(const QString& tipo);
// The program that opens a file (the desktop's by default); returns the previous one.
using AbridorArquivos = std::function<bool(const QString& arquivo)>;
AbridorArquivos DefineAbridorArquivos(AbridorArquivos abridor);
// The private folder the documents are written to (made on first use, removed at exit).
QString PastaDocumentosAbertos();
