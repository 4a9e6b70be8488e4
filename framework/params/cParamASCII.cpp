/*
 * Moves a text between a part of a configuration property, or of its external counterpart, and the
 * parameter's string; the parent's text routines do the transfer, given the part's byte position
 * and length.
 */
#include "framework/params/cParamASCII.h"

#include "framework/params/cConfigProp.h"
#include "framework/params/cParams.h"

void cParamASCII::ConsiderPartOfCpOnly(int16_t BytePos, uint8_t ByteLength) {
    CheckPart(BytePos, int32_t{ByteLength} - 1);
    StorePart(BytePos, ByteLength);
}

void cParamASCII::ReadPart() {
    Parent()->ReadCpText(*ConfigProperty(), value_, BytePos(), ByteLength());
}

void cParamASCII::WritePart() {
    Parent()->WriteCpText(*ConfigProperty(), value_, BytePos(), ByteLength());
}

void cParamASCII::ReadExtPart() {
    Parent()->ReadExtCpText(*ConfigPropExt(), value_, BytePos(), ByteLength());
}

void cParamASCII::WriteExtPart() {
    Parent()->WriteExtCpText(*ConfigPropExt(), value_, BytePos(), ByteLength());
}
