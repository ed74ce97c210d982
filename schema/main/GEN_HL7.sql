-- Control ids of the HL7 orders sent to the imaging worklist: one per message.
CREATE SEQUENCE GEN_HL7;
