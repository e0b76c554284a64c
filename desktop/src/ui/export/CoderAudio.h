#pragma once
// The transcoder's sound path: conversion of one input file's decoded audio
// into the encoder's sample format and channel layout (never its rate), a
// FIFO that collects whole encoder frames, and the audio encoding.

#include <cstdint>

#include "ui/export/CoderMedia.h"

struct SwrContext;
struct AVAudioFifo;

namespace coder {

class AudioResampler {
public:
    // Throws "Sample rate is differs" when the rates differ. The first frame
    // written gets the pts of startMsecs in the encoder's time base.
    AudioResampler(const Context& input, Context& output, double startMsecs);
    AudioResampler(const AudioResampler&) = delete;
    AudioResampler& operator=(const AudioResampler&) = delete;
    ~AudioResampler();

    // Converts a decoded frame into the FIFO, then encodes its whole frames.
    void push(const AVFrame* frame);
    // Encodes every full encoder frame in the FIFO; flush: also the rest.
    void drain(bool flush);

    // Where the next frame goes, in the encoder's time base. Never lets a
    // file's sound start before the previous file's ended.
    std::int64_t nextPts() const { return m_nextPts; }
    void startNoEarlierThan(std::int64_t pts);

private:
    void release();

    const Context* m_input;
    Context* m_output;
    SwrContext* m_resampler = nullptr;
    AVAudioFifo* m_fifo = nullptr;
    std::int64_t m_nextPts = 0;
};

// Encodes and writes one frame; null drains the encoder (once).
void encodeAudioFrame(Context& output, AVFrame* frame);

// A new frame of n samples in the output encoder's format.
AVFrame* initOutputFrame(const Context& output, int samples);

} // namespace coder
