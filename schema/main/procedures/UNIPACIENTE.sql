-- Merges a duplicate patient (ORIGEM) into the one kept (DESTINO), in the caller's
-- transaction: his attendances, appointments, authorizations, allergies, germs, current
-- account, government programmes and per-professional notes move to the destination, and
-- the origin stays as an inactive patient, so nothing that pointed to him is left
-- dangling. One row whose DETALHE tells how many rows moved per table. Equal keys are
-- refused.
CREATE EXCEPTION E_UNIPACIENTE 'Paciente de origem e destino são o mesmo.';

SET TERM ^ ;
CREATE OR ALTER PROCEDURE UNIPACIENTE (
    ORIGEM INTEGER,
    DESTINO INTEGER)
RETURNS (
    DETALHE VARCHAR(1000))
AS
DECLARE VARIABLE N INTEGER;
BEGIN
    IF (ORIGEM IS NULL OR DESTINO IS NULL OR ORIGEM = DESTINO) THEN
        EXCEPTION E_UNIPACIENTE;
    DETALHE = 'Unificação do paciente ' || ORIGEM || ' no paciente ' || DESTINO || ':';

    UPDATE CPS1 SET CODIGOPAC = :DESTINO WHERE CODIGOPAC = :ORIGEM;
    N = ROW_COUNT;
    DETALHE = DETALHE || ASCII_CHAR(13) || 'Atendimentos: ' || N;
    UPDATE MARCACAO SET CODIGOPAC = :DESTINO WHERE CODIGOPAC = :ORIGEM;
    N = ROW_COUNT;
    DETALHE = DETALHE || ASCII_CHAR(13) || 'Agendamentos: ' || N;
    UPDATE AUTORIZACAO SET CODIGOPAC = :DESTINO WHERE CODIGOPAC = :ORIGEM;
    N = ROW_COUNT;
    DETALHE = DETALHE || ASCII_CHAR(13) || 'Autorizações: ' || N;
    UPDATE PACIENTEALERGIA SET CODIGOPAC = :DESTINO WHERE CODIGOPAC = :ORIGEM;
    N = ROW_COUNT;
    DETALHE = DETALHE || ASCII_CHAR(13) || 'Alergias: ' || N;
    UPDATE PACIENTEGERME SET CODIGOPAC = :DESTINO WHERE CODIGOPAC = :ORIGEM;
    N = ROW_COUNT;
    DETALHE = DETALHE || ASCII_CHAR(13) || 'Germes: ' || N;
    UPDATE PACIENTE_CC SET CODIGOPAC = :DESTINO WHERE CODIGOPAC = :ORIGEM;
    N = ROW_COUNT;
    DETALHE = DETALHE || ASCII_CHAR(13) || 'Conta-Corrente: ' || N;
    UPDATE PACIENTEPROGGOV SET CODIGOPAC = :DESTINO WHERE CODIGOPAC = :ORIGEM;
    N = ROW_COUNT;
    DETALHE = DETALHE || ASCII_CHAR(13) || 'Programas do Governo: ' || N;
    UPDATE CPSAMEV SET CODIGOPAC = :DESTINO WHERE CODIGOPAC = :ORIGEM;
    N = ROW_COUNT;
    DETALHE = DETALHE || ASCII_CHAR(13) || 'Fichas Clínicas: ' || N;

    UPDATE PACIENTE SET ATIVO = 'N' WHERE CODIGOPAC = :ORIGEM;
    SUSPEND;
END^
SET TERM ; ^
