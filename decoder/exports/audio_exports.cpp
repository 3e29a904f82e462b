#include "decoder/handles.h"
#include "duven.h"

using namespace decoder;

int CLIENT_CALL DUVEN_OpenAudioCapture(ClientHandle decoder, ClientHandle* capture, void* user,
                                       DuvenCaptureCallBack function) {
  return Open(decoder, &Entry::OpenAudioCapture, capture, user, function);
}

int CLIENT_CALL DUVEN_CloseAudioCapture(ClientHandle capture) {
  return Close(capture, &Entry::CloseAudioCapture);
}

int CLIENT_CALL DUVEN_OpenAudioEncoder(ClientHandle decoder, ClientHandle* encoder, int codec) {
  return Open(decoder, &Entry::OpenAudioEncoder, encoder, codec);
}

int CLIENT_CALL DUVEN_CloseAudioEncoder(ClientHandle encoder) {
  return Close(encoder, &Entry::CloseAudioEncoder);
}

int CLIENT_CALL DUVEN_AudioEncoderHead(ClientHandle encoder, void* head, int* length) {
  return Forward(encoder, &Entry::AudioEncoderHead, head, length);
}

int CLIENT_CALL DUVEN_AudioEncoderFrame(ClientHandle encoder, const void* pcm, int length,
                                        void* frame, int* frameLength) {
  return Forward(encoder, &Entry::AudioEncoderFrame, pcm, length, frame, frameLength);
}

int CLIENT_CALL DUVEN_OpenAudioPlayer(ClientHandle decoder, ClientHandle* player) {
  return Open(decoder, &Entry::OpenAudioPlayer, player);
}

int CLIENT_CALL DUVEN_CloseAudioPlayer(ClientHandle player) {
  return Close(player, &Entry::CloseAudioPlayer);
}

int CLIENT_CALL DUVEN_SetAudioMode(ClientHandle player, int mode, int backlogLimit) {
  return Forward(player, &Entry::SetAudioMode, mode, backlogLimit);
}

int CLIENT_CALL DUVEN_SetAudioVolume(ClientHandle player, int volume) {
  return Forward(player, &Entry::SetAudioVolume, volume);
}

int CLIENT_CALL DUVEN_PlayAudioSound(ClientHandle player, int on) {
  return Forward(player, &Entry::PlayAudioSound, on);
}

int CLIENT_CALL DUVEN_InputAudioHead(ClientHandle player, const void* head, int length) {
  return Forward(player, &Entry::InputAudioHead, head, length);
}

int CLIENT_CALL DUVEN_InputAudioData(ClientHandle player, const void* data, int length,
                                     ClientValue stampLow, ClientValue stampHigh) {
  return Forward(player, &Entry::InputAudioData, data, length, stampLow, stampHigh);
}

int CLIENT_CALL DUVEN_ResetAudioPlayer(ClientHandle player) {
  return Forward(player, &Entry::ResetAudioPlayer);
}
